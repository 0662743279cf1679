// The largest sizes the exact module meets, from the orders of the typed N(s) and D(s).
#pragma once

#include <flint/flint.h>

#include "polepath/search/table_sizes.h"

namespace polepath::exact {

// The typed N and D each have up to this many coefficients (s^0 to s^kMaxOrder).
inline constexpr int kMaxCoefficients = kMaxOrder + 1;

// A count of typed coefficients as the module takes it: from 0 to kMaxCoefficients.
constexpr int clamped_coefficient_count(int count) {
  return count < 0 ? 0 : (count > kMaxCoefficients ? kMaxCoefficients : count);
}

// The largest degree of a polynomial whose roots the module isolates (and so of the Newton
// polygon's starts): the damping ray's polynomial Db Na - Da Nb and the values polynomial of
// its roots have degree up to deg D + deg N = 2 * kMaxOrder; D'N - DN' one less, the
// discriminant in the gain two less, the characteristic polynomial kMaxOrder.
inline constexpr slong kMaxRootDegree = 2 * kMaxOrder;

}  // namespace polepath::exact
