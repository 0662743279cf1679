// The true roots of the typed polynomial, for a search whose result could not be certified.
#pragma once

#include <array>
#include <span>

#include "polepath/search/table_sizes.h"
#include "polepath/truth/checked_roots.h"
#include "polepath/truth/poly_solver.h"
#include "polepath/truth/typed_polynomial.h"

namespace polepath {

struct RecomputedRoots {
  enum Outcome {
    kRoots,     // re and im entries 1 to count hold the roots
    kNoRoots,   // the typed polynomial has no finite root; count is 0
    kOverflow,  // a root lies beyond the float range
  } outcome;
  std::array<float, kRootEntries> re, im;
  int count;
};

// The roots of the typed polynomial p of the typed coefficients, each part the float nearest to
// the true value. Leading zero coefficients are removed first (a root at infinity is not
// listed, so count is the degree that is left); each zero constant term is an exact root 0.
// Multiple roots are listed as often as their multiplicity, exactly equal; real roots have
// imaginary part +0, the others come as exact conjugate pairs. Order: the roots exactly 0, the
// other real roots, then the pairs, each group in ascending real part (pairs of one real part by
// the size of their imaginary parts), each pair with its negative imaginary part first. No
// finite root: the typed polynomial is identically zero, or a non-zero constant. First tried by
// GSL's solver with a rigorous check (checked_roots.h; refined from estimates instead where they
// lead to roots that pass it), else by the exact module (exact_functions.h) from the
// typed numbers themselves, which may allocate. The estimates, and where the check's methods on
// the centres of its disks run (`methods`), change how fast the roots come, never what they
// are.
RecomputedRoots recompute_roots(const TypedCoefficients& coefficients, const TypedPolynomial& p,
                                const PolySolver& solver,
                                std::span<const RootEstimates> estimates = {},
                                const CentreMethods& methods = one_by_one_methods());

}  // namespace polepath
