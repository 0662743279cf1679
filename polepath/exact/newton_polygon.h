// The start of Arb's simultaneous root iteration from the Newton polygon of a polynomial's
// coefficients, for the root sets (root_set.h).
#pragma once

#include <acb.h>
#include <flint/fmpz_poly.h>

#include "polepath/exact/degree_bounds.h"

namespace polepath::exact {

// Starting points for the simultaneous iteration from the Newton polygon of the coefficients'
// magnitudes: each edge of the upper convex hull of (i, log2 |f_i|) over m indices stands for
// m roots of about the edge's radius, spread around that circle. Arb's own start, the powers of
// 0.4 + 0.9i, lies near the unit circle; from there roots hundreds of orders of magnitude away
// take hundreds of iterations, and so the doubled precisions that allow that many.
// Writes deg f starts (f of degree 1 to kMaxRootDegree).
void newton_polygon_starts(acb_ptr starts, const fmpz_poly_t f);

}  // namespace polepath::exact
