// The roots of CharPoly computed again in double precision, for a search whose result could
// not be certified.
#pragma once

#include "polepath/polepath_state.h"

namespace polepath {

enum class Recomputed {
  kRoots,     // RootRe and RootIm entries 1 to roots_found hold the roots
  kNoRoots,   // no finite roots can be had; roots_found is 0
  kOverflow,  // a root lies beyond the float range
};

// The roots of CharPoly by the double-precision solver, rounded to float. Leading zero
// coefficients are removed first (a root at infinity is not listed, so roots_found is the
// degree that is left), and each zero constant term is an exact root 0. A root whose imaginary
// part passes the search's real test is stored as real with imaginary part 0; the others as
// exact conjugate pairs, the positive imaginary part first. Real roots come first, then the
// pairs, each group in ascending real part. No finite roots: a polynomial that is identically
// zero, a non-zero constant, a coefficient beyond the float range, or a solver that did not
// converge. Allocates nothing.
Recomputed recompute_roots(PolepathState& state);

}  // namespace polepath
