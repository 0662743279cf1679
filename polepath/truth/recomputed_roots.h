// The true roots of the typed polynomial, for a search whose result could not be certified.
#pragma once

#include "polepath/dialogue/polepath_state.h"

namespace polepath {

enum class Recomputed {
  kRoots,     // RootRe and RootIm entries 1 to roots_found hold the roots
  kNoRoots,   // the typed polynomial has no finite root; roots_found is 0
  kOverflow,  // a root lies beyond the float range
};

// The roots of the typed polynomial of the last build_char_poly (TypedPoly, and the exact
// typed values behind it), each part the float nearest to the true value. Leading zero
// coefficients are removed first (a root at infinity is not listed, so roots_found is the
// degree that is left); each zero constant term is an exact root 0. Multiple roots are listed
// as often as their multiplicity, exactly equal; real roots have imaginary part +0, the others
// come as exact conjugate pairs. Order: the roots exactly 0, the other real roots, then the
// pairs, each group in ascending real part (pairs of one real part by the size of their
// imaginary parts), each pair with its negative imaginary part first. No finite root: the
// typed polynomial is identically zero, or a non-zero constant. First tried by GSL's solver
// with a rigorous check (checked_roots.h), else by the exact module (exact_arithmetic.h),
// which may allocate.
Recomputed recompute_roots(PolepathState& state);

}  // namespace polepath
