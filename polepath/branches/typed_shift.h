// The typed polynomial re-centred in double-double arithmetic. Near a cluster of roots (or a
// common root of N and D) the coefficients in powers of s cancel almost everything, and an
// evaluation in doubles keeps nothing of the small values there. The Taylor coefficients about
// a point o near them are small where the values are, so that evaluations in doubles of the
// polynomial in w = s - o over boxes about o lose only what the double-double shift lost: the
// shift is done once for a region, in double-double with a rigorous bound of its rounding, and
// its coefficients are rounded to a BallPolynomial in w.
#pragma once

#include "polepath/branches/ball_polynomial.h"

namespace polepath::branches {

// The polynomial of w = s - o with the Taylor coefficients of p about o (its coefficients real
// where o is); false where a value leaves the double range.
bool recentre(const TypedPolynomial& p, Complex o, BallPolynomial& out);

}  // namespace polepath::branches
