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
#include "polepath/truth/double_double.h"
#include "polepath/truth/poly_solver.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// Approximations of the roots of a polynomial, in any order, complex ones as conjugate pairs:
// where they are near enough, the refinement starts from them instead of a solve by GSL.
struct RootEstimates {
  int count = 0;
  std::array<float, kRootEntries> re{}, im{};
};

// A centre of an inclusion disk, and P(z) in double-double with P'(z) in double beside it.
struct Centre {
  double x = 0, y = 0;
};

struct CentreValue {
  Double2 re, im;
  double dre = 0, dim = 0;
};

// The methods of checked_roots on the centres of the disks of P = c[0] + c[1]*s + ... +
// c[d]*s^d, each centre on its own. polish (the first `count` centres): Newton's method on P
// in double from z (on the real axis where z is real), until its step is below 2^-50 of |z|, or
// stops shrinking by half, which is where the rounding of the evaluation takes over; step[i] is
// the size of the last step (infinite where none could be taken). refine (the first `count`):
// Newton steps on P in double-double from z until a step would move z by at most `tolerance`
// of its size (it is not taken), or after three steps; value[i] is P at the centre it ends on.
// radii (all d centres, value[i] P at z[i]): disk_radius of each disk. one_by_one_methods()
// runs them centre after centre; the sweep's lanes run the same double operations in the same
// order on several centres side by side, with the same results.
class CentreMethods {
 public:
  virtual void polish(const TypedValue* c, int d, Centre* z, double* step, int count) const = 0;
  virtual void refine(const TypedValue* c, int d, double tolerance, Centre* z, CentreValue* value,
                      int count) const = 0;
  virtual void radii(const TypedValue* c, int d, const Centre* z, const CentreValue* value,
                     double* radius) const = 0;

 protected:
  ~CentreMethods() = default;
};

// A bound on the radius of the inclusion disk around centre i of the d centres z: d |P(z_i)|
// over |c_d prod_{j != i} (z_i - z_j)|, every rounding counted, from v, P(z_i) in double-double
// (of a conjugate centre, P at the centre above it, of the same size); infinite when it cannot
// be had.
double disk_radius(const TypedValue* c, int d, const Centre* z, int i, const CentreValue& v);

const CentreMethods& one_by_one_methods();

// The roots of c[0] + c[1]*s + ... + c[d]*s^d (c[d] and c[0] not zero, d from 1 to kMaxDegree) into
// `roots` (zeros left as they are); false when they could not be proven. The refinement starts
// from the first of the estimates whose d roots not exactly 0 lead, by Newton's method in
// double, to as many distinct roots that are proven; else from GSL's roots. The methods on the
// centres are those of `methods`. Allocates nothing.
bool checked_roots(const PolySolver& solver, const TypedValue* c, int d, RoundedRoots& roots,
                   std::span<const RootEstimates> estimates = {},
                   const CentreMethods& methods = one_by_one_methods());

}  // namespace polepath
