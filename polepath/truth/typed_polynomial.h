// The typed polynomial D(s) + K*N(s): the typed coefficients of N(s) and D(s) kept exactly and
// in doubles, and for each gain its coefficients formed exactly and rounded to doubles.
#pragma once

#include <array>

#include "console/typed_input.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/search/table_sizes.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// N(s) and D(s) as typed, entry i the coefficient of s^(i - 1) as in CN and CD: the exact
// numbers and their values in doubles. Entries never typed are zero.
struct TypedCoefficients {
  std::array<console::ExactNumber, kCoefficientEntries> cn_exact{}, cd_exact{};
  std::array<TypedValue, kCoefficientEntries> cn{}, cd{};
};

// D(s) + K*N(s) of degree n for one gain, each coefficient D_i + K*N_i formed exactly and
// rounded to doubles, entries 1 to n + 1 as in CharPoly; and its gain: the typed number in a
// listing, the float's own value in a sweep.
struct TypedPolynomial {
  int n = 0;
  std::array<TypedValue, kPolyEntries> c{};
  float gain = 0;
  bool gain_typed = false;
  console::ExactNumber typed_gain;

  ExactGain exact_gain() const { return {gain, gain_typed ? &typed_gain : nullptr}; }
};

// A typed whole number below 10^15 as its double, which holds it exactly: the common case,
// without the exact module. False for any other number.
bool whole_number_double(const console::ExactNumber& x, double& out);

// A typed decimal in doubles: a whole number below 10^15 at once, any other by the exact
// module.
TypedValue value_of_decimal(const console::ExactNumber& x);

// Entry i of N(s) (numerator) or D(s): its exact number and its value.
void set_typed_coefficient(TypedCoefficients& coefficients, bool numerator, int i,
                           const console::ExactNumber& exact);

// The typed polynomial of degree n for the gain K into `out`: the typed number `typed` when it
// is given and differs from K, else K's own value. Allocates nothing for a float gain, except
// where a coefficient lies too near a rounding boundary for its doubles to decide it.
void form_typed_polynomial(const TypedCoefficients& coefficients, int n, float K,
                           const console::ExactNumber* typed, TypedPolynomial& out);

}  // namespace polepath
