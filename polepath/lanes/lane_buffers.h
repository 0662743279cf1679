// What the lanes' kernel (lane_kernel.h) reads and writes: a sweep's gains and its typed
// polynomial's terms, the search of one gain per SIMD lane laid out lane by lane for vector
// loads, each gain's result in a window of slots, and for the gains the sweep takes next their
// certificates.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/search/table_sizes.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// The typed polynomial D(s) + K*N(s) as the lanes form it: for each coefficient, D's typed
// value and N's nearest double, with the way the coefficient is formed for a gain K. The
// certificate reads the coefficients' nearest doubles and whether they are 0.
struct TypedTerms {
  enum Kind : std::int32_t {
    kFixed,  // N is exactly 0: the coefficient is D at every gain
    kSum,    // D + K*N by one rounded addition of exact doubles (D and N short and exact)
    kOther,  // neither: formed outside the lanes, except at K = 0 where it is D
  };
  int count = 0;  // coefficients 1 to count (n + 1); 0 when the sweep has no typed polynomial
  std::array<Kind, kPolyEntries> kind{};
  std::array<TypedValue, kPolyEntries> d{};
  std::array<double, kPolyEntries> n_hi{};
};

// What the lanes decided of a gain's search result against its typed polynomial.
enum class LaneCertificate : std::int64_t {
  kUndecided,  // not decided in lanes: the one-by-one certificate decides
  kCertified,  // the certificate holds
  kRejected,   // the certificate fails
};

struct LaneBuffers {
  // The degree a lane takes: that of every characteristic polynomial of a sweep.
  static constexpr int kMaxDegree = kMaxOrder;
  // Coefficient rows 0 to kMaxDegree, and two more that a deflation reads past the top.
  static constexpr int kRows = kMaxDegree + 3;
  // The slots of the gains' results: gain g in slot g % kLaneWindow.
  static constexpr int kSlots = kLaneWindow;
  static_assert((kSlots & (kSlots - 1)) == 0);
  // Always inlined, as the kernel's own functions are.
  [[gnu::always_inline]] static constexpr int slot(int gain) { return gain & (kSlots - 1); }

  // The sweep, set before the first run: D(s) + K*N(s) of degree n for the gains gains[0] to
  // [gain_count - 1], with CN and CD in floats and the typed polynomial's terms.
  int n = 0;
  std::array<float, kCoefficientEntries> cn{}, cd{};
  // Room for a vector load from any gain's place on.
  std::array<float, kMaxGains + kMaxLanes> gains{};
  int gain_count = 0;
  TypedTerms typed;

  // The run: the gains order[next_gain] to order[limit - 1] may start, in that order (next_gain
  // moves on as they do; order[0] to [limit - 1] are the gains 0 to limit - 1); the run ends
  // once the gains first to first + count - 1 have ended, and then certifies them.
  int next_gain = 0;
  int limit = 0;
  alignas(64) std::array<std::int32_t, kMaxGains> order{};
  bool in_sweep_order = true;  // order[k] is k for every k so far
  int first = 0;
  int count = 0;

  // Each gain's result in slot g % kLaneWindow: the roots in entries 1 to stored of the slot's
  // column of root_re and root_im, the counts and the failure flag as a SearchResult has them,
  // and the gain whose search ended there last (-1: none yet). Where a run's gains wrap round
  // past the last slot, the certificate repeats the first slots after it, so that the slots of
  // the gains it certifies (at most kMaxBatch) are columns in a row.
  static constexpr int kColumns = kSlots + kMaxBatch;
  alignas(64) std::array<std::array<float, kColumns>, kPolyEntries> root_re{};
  alignas(64) std::array<std::array<float, kColumns>, kPolyEntries> root_im{};
  alignas(64) std::array<std::int32_t, kColumns> stored{}, roots_found{}, failed{};
  alignas(64) std::array<std::int32_t, kColumns> ended_gain{};

  // The certificates of the gains first to first + count - 1 of the last run, gain first + b
  // in place b.
  alignas(64) std::array<std::int64_t, kMaxBatch> certificate{};  // a LaneCertificate

  // The search in each lane, as RootSearch keeps it: the working polynomial (coefficient of s^j
  // in coef[j]) of degree m, the reference polynomial of the polishing passes (the
  // characteristic polynomial without the constant terms of the z zero roots taken) in
  // reference[j], the next root entry r, the start counter and start point (x0, y0); the pass
  // under way: whether it polishes, the first pass's estimate (first_x, first_y) it started
  // from, the estimate, the steps taken and the state kept for comparison (bits); the lane's
  // gain, and whether the lane holds a search at all.
  alignas(64) std::array<std::array<float, kMaxLanes>, kRows> coef{};
  alignas(64) std::array<std::array<float, kMaxLanes>, kRows> reference{};
  // The roots a lane's search has stored, entry i in lane_re[i] and lane_im[i].
  alignas(64) std::array<std::array<float, kMaxLanes>, kPolyEntries> lane_re{};
  alignas(64) std::array<std::array<float, kMaxLanes>, kPolyEntries> lane_im{};
  alignas(64) std::array<std::int32_t, kMaxLanes> m{};
  alignas(64) std::array<std::int32_t, kMaxLanes> z{};
  alignas(64) std::array<std::int32_t, kMaxLanes> r{};
  alignas(64) std::array<std::int32_t, kMaxLanes> start{};
  alignas(64) std::array<float, kMaxLanes> x0{};
  alignas(64) std::array<float, kMaxLanes> y0{};
  alignas(64) std::array<std::int32_t, kMaxLanes> polishing{};
  alignas(64) std::array<float, kMaxLanes> first_x{};
  alignas(64) std::array<float, kMaxLanes> first_y{};
  alignas(64) std::array<float, kMaxLanes> x{};
  alignas(64) std::array<float, kMaxLanes> y{};
  alignas(64) std::array<std::int32_t, kMaxLanes> steps{};
  alignas(64) std::array<std::int32_t, kMaxLanes> kept_x{};
  alignas(64) std::array<std::int32_t, kMaxLanes> kept_y{};
  alignas(64) std::array<std::int32_t, kMaxLanes> gain{};
  alignas(64) std::array<std::int32_t, kMaxLanes> busy{};
};

}  // namespace polepath
