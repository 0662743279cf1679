// The tables of the sweep's root searches run side by side, one gain per SIMD lane: the state
// of each lane's Newton pass laid out lane by lane for vector loads, each lane's search, the
// gains of the sweep, and the results of the gains searched but not yet taken in gain order.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/search/root_search.h"

namespace polepath {

struct LaneBuffers {
  static constexpr int kMaxLanes = 16;  // floats in a 512-bit vector
  static constexpr int kMaxDegree = 14;
  static constexpr int kMaxGains = 301;
  static constexpr int kWindow = 64;  // gains started and not yet taken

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

  std::uint32_t idle = 0;  // the lanes of the instruction set that hold no search, bit by lane

  std::array<RootSearch, kMaxLanes> search;
  std::array<int, kMaxLanes> gain_of_lane;
  // Where each lane's reference polynomial was copied from, null since the lane went idle.
  std::array<const float*, kMaxLanes> reference_of_lane{};

  // A gain's search result, kept in entry gain % kWindow until it is taken.
  struct Result {
    std::array<float, 21> re, im;
    int stored;  // entries of re and im written: roots_found, or one more
    int roots_found;
    bool failed;
    bool done;
  };
  std::array<Result, kWindow> results;

  std::array<float, kMaxGains> gains;  // of the sweep, in order
  int gain_count = 0;
  int next_gain = 0;  // the first gain not started

  // Off: every gain is searched alone by search_roots when it is taken.
  bool enabled = true;
};

}  // namespace polepath
