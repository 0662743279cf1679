// Exact arithmetic on the typed polynomial, for what the doubles cannot decide: typed numbers
// as rationals, D(s) + K*N(s) formed exactly, and its roots isolated and rounded to float. It
// lives in a module of its own (module.cpp: FLINT and Arb) that exact_arithmetic() (loader.cpp)
// loads when it is first needed, so that the programs start without it.
#pragma once

#include <array>

#include "console/typed_input.h"
#include "polepath/search/table_sizes.h"
#include "polepath/values/typed_value.h"

namespace polepath {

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

// The module's table.
struct ExactArithmetic {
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

// The module's table, loaded on the first call; a module that cannot be loaded is an error of
// the installation and throws std::runtime_error.
const ExactArithmetic& exact_arithmetic();

}  // namespace polepath

// The one symbol the module exports.
extern "C" const polepath::ExactArithmetic* polepath_exact_arithmetic();
