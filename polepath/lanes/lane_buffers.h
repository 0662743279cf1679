// The state of the Newton passes that run side by side, one search per SIMD lane, laid out lane
// by lane for vector loads: what the kernel (lane_kernel.h) reads and writes.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/search/table_sizes.h"

namespace polepath {

struct LaneBuffers {
  // The degree a lane takes: that of every characteristic polynomial of a sweep.
  static constexpr int kMaxDegree = kMaxOrder;

  // How a lane's pass ended, in `event`.
  enum Event : std::int32_t { kNone, kConverged, kVanished, kExhausted, kRepeated };

  // The Newton pass of each lane: the coefficient of s^j of its working polynomial in coef[j]
  // and of its reference polynomial in reference[j], their degrees, whether the pass polishes
  // (on the reference polynomial, from first_x + i first_y where the first pass converged), the
  // estimate, the steps taken, the state kept for comparison (bits) and whether the lane holds
  // a search at all.
  alignas(64) std::array<std::array<float, kMaxLanes>, kMaxDegree + 1> coef{};
  alignas(64) std::array<std::array<float, kMaxLanes>, kMaxDegree + 1> reference{};
  alignas(64) std::array<std::int32_t, kMaxLanes> degree{};
  alignas(64) std::array<std::int32_t, kMaxLanes> reference_degree{};
  alignas(64) std::array<std::int32_t, kMaxLanes> polishing{};
  alignas(64) std::array<float, kMaxLanes> first_x{};
  alignas(64) std::array<float, kMaxLanes> first_y{};
  alignas(64) std::array<float, kMaxLanes> x{};
  alignas(64) std::array<float, kMaxLanes> y{};
  alignas(64) std::array<std::int32_t, kMaxLanes> steps{};
  alignas(64) std::array<std::int32_t, kMaxLanes> kept_x{};
  alignas(64) std::array<std::int32_t, kMaxLanes> kept_y{};
  alignas(64) std::array<std::int32_t, kMaxLanes> busy{};
  alignas(64) std::array<std::int32_t, kMaxLanes> event{};
};

}  // namespace polepath
