// The typed polynomial D(s) + K*N(s): the typed coefficients kept exactly beside their floats,
// and for each gain its coefficients formed exactly and rounded to the nearest double.
#pragma once

#include "console/typed_input.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/exact/typed_value.h"

namespace polepath {

// A typed number as a TypedValue; a whole number below 10^15 without the exact module.
TypedValue typed_value(const console::ExactNumber& x);

// The exact value of a float, as a typed number.
console::ExactNumber exact_number_of(float value);

// Stores a typed coefficient of N(s) (numerator) or D(s): its float in CN or CD entry i, its
// exact value beside it; from the first on, the typed values stand for the coefficients.
void set_typed_coefficient(PolepathState& state, bool numerator, int i, float value,
                           const console::ExactNumber& exact);

// The exact value of entry i of CN (numerator) or CD: as typed, or the float's own value.
console::ExactNumber exact_coefficient(const PolepathState& state, bool numerator, int i);

// Sets gain, gain_typed, typed_gain and TypedPoly entries 1 to n + 1 for the gain K: the typed
// number `typed` when it is given and differs from K, else K's own value. Allocates nothing
// for a float gain, except where a coefficient lies too near a rounding boundary for its
// doubles to decide it.
void form_typed_poly(PolepathState& state, float K, const console::ExactNumber* typed);

}  // namespace polepath
