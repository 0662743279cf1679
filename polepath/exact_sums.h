// Error-free transformations of doubles (sums and products that give their rounding error as a
// second double), and the roundings built on them: the double nearest to a short sum of
// doubles, the float nearest to a double-double. Allocation-free, for the work of every gain.
#pragma once

#include "polepath/typed_value.h"

namespace polepath {

// s + e == a + b exactly, s = fl(a + b).
void two_sum(double a, double b, double& s, double& e);
// p + e == a * b exactly, p = fl(a * b), unless a product or split leaves the double range.
void two_product(double a, double b, double& p, double& e);

// D + K*N with D and N typed values and K a float, exactly where it can be decided from their
// doubles: true with `out` set; false when the sum lies too near a rounding boundary (or at 0
// with an error bound) to tell, and exact arithmetic has to decide.
bool typed_sum(const TypedValue& d, const TypedValue& n, float K, TypedValue& out);

// The float nearest to hi + lo (ties to even), where |lo| is at most half an ulp of hi.
// Infinite beyond the float range.
float nearest_float(double hi, double lo);

}  // namespace polepath
