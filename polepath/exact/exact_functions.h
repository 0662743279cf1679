// The exact module's functions, for what the doubles cannot decide: typed numbers as rationals,
// D(s) + K*N(s) formed exactly and its roots isolated and rounded to float (the listing's), the
// landmarks of G(s) = N(s)/D(s) computed exactly (the landmark page's and the damping page's),
// and the closed loop's step response at a gain (the step-response page's). They live in a
// module of their own (module.cpp: FLINT and Arb), which exact_functions() (loader.cpp) loads
// when it is first needed, so that the programs start without it.
#pragma once

#include <array>
#include <chrono>
#include <stdexcept>

#include "console/typed_input.h"
#include "polepath/landmarks/landmark_page.h"
#include "polepath/search/table_sizes.h"
#include "polepath/step/step_page.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// The clock of the exact module's deadlines.
using ExactClock = std::chrono::steady_clock;

// What a call into the module throws where FLINT or Arb cannot go on although every argument
// was checked before the call (their memory exhausted): FLINT's abort handler, set when the
// module's table is taken, throws it in place of abort(), and the program ends through its
// console's fatal end with the terminal restored.
struct __attribute__((visibility("default"))) ExactAborted : std::runtime_error {
  ExactAborted() : std::runtime_error("Exact arithmetic failed") {}
};

// The gain of a characteristic polynomial: the typed number when there is one, else the
// float's own value.
struct ExactGain {
  float value = 0;
  const console::ExactNumber* typed = nullptr;
};

enum class RootsOutcome {
  kRoots,     // the roots are listed
  kNoRoots,   // the polynomial is identically zero or a non-zero constant
  kOverflow,  // a root lies beyond the float range
};

// The roots of the typed polynomial, each part the float nearest to the true value: `zeros`
// roots exactly 0, the other real roots, and the pairs by their root of positive imaginary
// part, each root as often as its multiplicity; in no particular order within a group.
struct RoundedRoots {
  int zeros = 0;
  int reals = 0;
  int pairs = 0;
  std::array<float, kMaxDegree> real{};
  std::array<float, kMaxPairs> pair_re{};
  std::array<float, kMaxPairs> pair_im{};
};

// The listing's functions.
struct ListingFunctions {
  // A typed decimal as a TypedValue, through its exact rational.
  TypedValue (*value_of_decimal)(const console::ExactNumber& x);
  // D + K*N exactly, as a TypedValue.
  TypedValue (*typed_coefficient)(const console::ExactNumber& d, const console::ExactNumber& n,
                                  const ExactGain& K);
  // The roots of sum over i < count of (cd[i] + K*cn[i]) s^i: exact zero roots taken from the
  // lowest coefficients, the rest by squarefree factorisation and certified isolation, each
  // part refined until its rounding to float is decided.
  RootsOutcome (*typed_roots)(const console::ExactNumber* cd, const console::ExactNumber* cn,
                              int count, const ExactGain& K, RoundedRoots& roots);
};

// The landmark pages' functions.
struct LandmarkFunctions {
  // The landmark page of G(s) from the typed coefficients in ascending powers (cn[0] and cd[0]
  // the constant terms; count_n and count_d entries, up to 15 each; zero leading entries are
  // no degree), ordered for the page: poles, zeros, fixed roots, asymptotes, breakaway points,
  // jw-axis crossings, departure and arrival angles and stable gains. What cannot be decided
  // by `deadline` is a line that says `not decided`; the call returns soon after the
  // deadline, whatever the input.
  void (*landmark_page)(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                        int count_d, ExactClock::time_point deadline,
                        landmarks::LandmarkPage& page);
  // Every point s = w (-zeta + j sqrt(1 - zeta^2)), w > 0, at which D(s) + K N(s) has a root
  // for a real K, in ascending K; zeta is the typed ratio, from 0 up to but not including 1
  // (otherwise the page is kOutOfRange). Deadline as above.
  void (*damping_points)(const console::ExactNumber* cn, int count_n,
                         const console::ExactNumber* cd, int count_d,
                         const console::ExactNumber& zeta, ExactClock::time_point deadline,
                         landmarks::DampingPage& page);
};

// The step-response page's function.
struct StepFunctions {
  // The page of T(s) = K N(s)/(D(s) + K N(s)) from the typed coefficients as above and K, the
  // float's exact value: every figure rounded to its format or `-`, the picture's axes, and
  // `samples` samples of the curve (up to step::kMaxStepSamples). What cannot be decided by
  // `deadline` says `not decided`; the call returns soon after the deadline, whatever the
  // input.
  void (*step_response)(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                        int count_d, float gain, int samples, ExactClock::time_point deadline,
                        step::StepPage& page);
};

// The module's table of functions: the one thing it exports.
struct ExactFunctions {
  ListingFunctions listing;
  LandmarkFunctions landmarks;
  StepFunctions step;
};

// The module's table, loaded on the first call; a module that cannot be loaded is an error of
// the installation and throws std::runtime_error.
const ExactFunctions& exact_functions();

}  // namespace polepath

// The one symbol the module exports.
extern "C" const polepath::ExactFunctions* polepath_exact_functions();
