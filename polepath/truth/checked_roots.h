// The fast way to the true roots of the typed polynomial: GSL's double-precision roots,
// refined by Newton's method with the polynomial evaluated in double-double, and then proven:
// inclusion disks bounded rigorously (every rounding of the evaluation and every error of the
// coefficients counted) must be apart, hold one root each, tell real roots from pairs, and be
// small enough that each part's float is decided. Whatever it cannot prove is left to the
// exact module. Where estimates of the roots are at hand (the search's, or a sweep's previous
// gain's), Newton's method in double brings them to GSL's accuracy first, which costs a
// fraction of GSL's solve; what they lead to is proven the same way.
#pragma once

#include <array>
#include <span>

#include "polepath/exact/exact_functions.h"
#include "polepath/search/table_sizes.h"
#include "polepath/truth/poly_solver.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// Approximations of the roots of a polynomial, in any order, complex ones as conjugate pairs:
// where they are near enough, the refinement starts from them instead of a solve by GSL.
struct RootEstimates {
  int count = 0;
  std::array<float, kRootEntries> re{}, im{};
};

// The roots of c[0] + c[1]*s + ... + c[d]*s^d (c[d] and c[0] not zero, d from 1 to kMaxDegree) into
// `roots` (zeros left as they are); false when they could not be proven. The refinement starts
// from the first of the estimates whose d roots not exactly 0 lead, by Newton's method in
// double, to as many distinct roots that are proven; else from GSL's roots. Allocates nothing.
bool checked_roots(const PolySolver& solver, const TypedValue* c, int d, RoundedRoots& roots,
                   std::span<const RootEstimates> estimates = {});

}  // namespace polepath
