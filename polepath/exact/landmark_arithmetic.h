// The landmarks of the typed G(s) = N(s)/D(s), computed exactly in polepath's exact module
// (FLINT and Arb), which is loaded when they are first asked for: the page of poles, zeros,
// fixed roots, asymptotes, breakaway points, jw-axis crossings, departure and arrival angles
// and stable gains, and the points of the locus with a given damping ratio.
#pragma once

#include <chrono>

#include "console/typed_input.h"
#include "polepath/landmarks/landmark_page.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

using LandmarkClock = std::chrono::steady_clock;

struct LandmarkArithmetic {
  // The landmark page of G(s) from the typed coefficients in ascending powers (cn[0] and cd[0]
  // the constant terms; count_n and count_d entries, up to 15 each; zero leading entries are
  // no degree), ordered for the page. What cannot be decided by `deadline` is a line that says
  // `not decided`; the call returns soon after the deadline, whatever the input.
  void (*landmarks)(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                    int count_d, LandmarkClock::time_point deadline, landmarks::LandmarkPage& page);
  // Every point s = w (-zeta + j sqrt(1 - zeta^2)), w > 0, at which D(s) + K N(s) has a root
  // for a real K, in ascending K; zeta is the typed ratio, from 0 up to but not including 1
  // (otherwise the page is kOutOfRange). Deadline as above.
  void (*damping_points)(const console::ExactNumber* cn, int count_n,
                         const console::ExactNumber* cd, int count_d,
                         const console::ExactNumber& zeta, LandmarkClock::time_point deadline,
                         landmarks::DampingPage& page);
};

// The module's landmark table, loaded with the module on the first call; a module that cannot
// be loaded is an error of the installation and throws std::runtime_error.
inline const LandmarkArithmetic& landmark_arithmetic() {
  static const LandmarkArithmetic& table =
      load_module_table<LandmarkArithmetic>("polepath-exact.so", "polepath_landmark_arithmetic");
  return table;
}

}  // namespace polepath

// The module's symbol for the table, beside polepath_exact_arithmetic.
extern "C" const polepath::LandmarkArithmetic* polepath_landmark_arithmetic();
