// The fast way to the true roots of the typed polynomial: GSL's double-precision roots,
// refined by Newton's method with the polynomial evaluated in double-double, and then proven:
// inclusion disks bounded rigorously (every rounding of the evaluation and every error of the
// coefficients counted) must be apart, hold one root each, tell real roots from pairs, and be
// small enough that each part's float is decided. Whatever it cannot prove is left to the
// exact module.
#pragma once

#include "polepath/exact/exact_arithmetic.h"
#include "polepath/exact/typed_value.h"
#include "polepath/truth/poly_solver.h"

namespace polepath {

// The roots of c[0] + c[1]*s + ... + c[d]*s^d (c[d] and c[0] not zero, d from 1 to kMaxDegree) into
// `roots` (zeros left as they are); false when they could not be proven. Allocates nothing.
bool checked_roots(const PolySolver& solver, const TypedValue* c, int d, RoundedRoots& roots);

}  // namespace polepath
