#include "polepath/exact/root_set.h"

#include <acb_poly.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz_vec.h>

#include <cassert>

#include "polepath/exact/newton_polygon.h"

namespace polepath::exact {

namespace {

struct AcbPoly {
  acb_poly_t v;
  AcbPoly() { acb_poly_init(v); }
  ~AcbPoly() { acb_poly_clear(v); }
};

struct FmpzVec {
  fmpz* v;
  slong n;
  explicit FmpzVec(slong count) : v(_fmpz_vec_init(count)), n(count) {}
  ~FmpzVec() { _fmpz_vec_clear(v, n); }
};

// The number of real roots of g (integer coefficients, not zero), each counted once, and of
// those below zero.
void count_real_roots(const fmpz_poly_t g, slong& real, slong& negative) {
  real = negative = 0;
  FmpzPoly p;
  set_squarefree(p.v, g);
  // A root at 0 is counted here; Sturm's count below wants a non-zero constant term.
  if (fmpz_poly_degree(p.v) >= 1 && fmpz_is_zero(p.v->coeffs)) {
    real = 1;
    fmpz_poly_shift_right(p.v, p.v, 1);
  }
  if (fmpz_poly_degree(p.v) < 1) return;
  slong below = 0, above = 0;
  _fmpz_poly_num_real_roots_sturm(&below, &above, p.v->coeffs, p.v->length);
  real += below + above;
  negative = below;
}

// The number of roots of f on the line Re s = m (vertical) or Im s = m, exactly. With
// F(s) = f(s + m) = E(s^2) + s O(s^2), a root m + jy (y != 0) makes -y^2 a common root of E
// and O; with f(x + jm) = A(x) + j B(x), a root x + jm makes x a common real root of A and B.
slong roots_on_line(const fmpz_poly_t f, const fmpq_t m, bool vertical) {
  FmpqPoly p, a, b, common;
  fmpq_poly_set_fmpz_poly(p.v, f);
  const slong d = fmpz_poly_degree(f);
  Fmpq c;
  slong on = 0;
  if (vertical) {
    FmpqPoly shift;
    fmpq_poly_set_coeff_fmpq(shift.v, 0, m);
    fmpq_poly_set_coeff_si(shift.v, 1, 1);
    fmpq_poly_compose(p.v, p.v, shift.v);
    for (slong k = 0; k <= d; ++k) {
      fmpq_poly_get_coeff_fmpq(c.v, p.v, k);
      fmpq_poly_set_coeff_fmpq(k % 2 == 0 ? a.v : b.v, k / 2, c.v);
    }
    fmpq_poly_get_coeff_fmpq(c.v, p.v, 0);
    on = fmpq_is_zero(c.v) ? 1 : 0;  // the real root m itself
  } else {
    // Horner's scheme in x + jm on the pair (A, B): (A + jB)(x + jm) + f_k.
    FmpqPoly re, im, t;
    for (slong k = d; k >= 0; --k) {
      fmpq_poly_shift_left(re.v, a.v, 1);
      fmpq_poly_scalar_mul_fmpq(t.v, b.v, m);
      fmpq_poly_sub(re.v, re.v, t.v);
      fmpq_poly_shift_left(im.v, b.v, 1);
      fmpq_poly_scalar_mul_fmpq(t.v, a.v, m);
      fmpq_poly_add(im.v, im.v, t.v);
      fmpq_poly_get_coeff_fmpq(c.v, p.v, k);
      fmpq_poly_set_fmpq(t.v, c.v);
      fmpq_poly_add(a.v, re.v, t.v);
      fmpq_poly_swap(b.v, im.v);
    }
  }
  fmpq_poly_gcd(common.v, a.v, b.v);
  if (fmpq_poly_degree(common.v) < 1) return on;
  FmpzPoly g;
  set_primitive(g.v, common.v);
  slong real = 0, negative = 0;
  count_real_roots(g.v, real, negative);
  // Vertical: each negative root -y^2 stands for the two roots m + jy and m - jy.
  return vertical ? on + 2 * negative : real;
}

bool meets_line(acb_srcptr root, const fmpq_t m, bool vertical) {
  return arb_contains_fmpq(vertical ? acb_realref(root) : acb_imagref(root), m);
}

}  // namespace

RootSet::RootSet()
    : roots_(_acb_vec_init(kMaxRootDegree)), work_(_acb_vec_init(2 * kMaxRootDegree)) {}

RootSet::~RootSet() {
  _acb_vec_clear(roots_, kMaxRootDegree);
  _acb_vec_clear(work_, 2 * kMaxRootDegree);
}

// One step of the ladder of precisions, timed for the next one.
bool RootSet::find(acb_srcptr starts, slong precision) {
  const LandmarkClock::time_point begun = LandmarkClock::now();
  const bool found = iterate(starts, precision);
  last_step_ = LandmarkClock::now() - begun;
  return found;
}

bool RootSet::affords_next(const Deadline& deadline) const {
  return deadline.allows(4 * last_step_);
}

// Arb's iteration from `starts` at `precision` into the second half of work_, validated as
// arb_fmpz_poly_complex_roots validates: every root isolated in a ball of its own, and the
// balls that meet the real axis proven to hold real roots, their imaginary parts then 0.
bool RootSet::iterate(acb_srcptr starts, slong precision) {
  const slong d = degree_;
  acb_ptr trial = work_ + kMaxRootDegree;
  AcbPoly p;
  acb_poly_set_fmpz_poly(p.v, f_.v, precision);
  const slong maxiter = 4 * d + 64 < precision ? 4 * d + 64 : precision;
  if (_acb_poly_find_roots(trial, p.v->coeffs, starts, d + 1, maxiter, precision) < d) {
    return false;
  }
  if (!acb_poly_validate_real_roots(trial, p.v, precision)) return false;
  for (slong i = 0; i < d; ++i) {
    if (arb_contains_zero(acb_imagref(trial + i))) arb_zero(acb_imagref(trial + i));
  }
  return true;
}

bool RootSet::isolate(const fmpz_poly_t f, const Deadline& deadline) {
  fmpz_poly_set(f_.v, f);
  degree_ = fmpz_poly_degree(f) < 0 ? 0 : fmpz_poly_degree(f);
  precision_ = kFirstPrecision;
  if (degree_ == 0) return true;
  assert(degree_ <= kMaxRootDegree);
  acb_ptr starts = work_;
  acb_ptr trial = work_ + kMaxRootDegree;
  newton_polygon_starts(starts, f_.v);
  last_step_ = {};
  for (slong precision = kFirstPrecision; precision <= kLastPrecision; precision *= 2) {
    if (!affords_next(deadline)) return false;
    if (find(starts, precision)) {
      _acb_vec_set(roots_, trial, degree_);
      precision_ = precision;
      return true;
    }
    // On from where the iteration got to.
    for (slong i = 0; i < degree_; ++i) acb_get_mid(starts + i, trial + i);
  }
  return false;
}

bool RootSet::refine(const Deadline& deadline) {
  if (degree_ == 0) return true;
  acb_ptr starts = work_;
  acb_ptr trial = work_ + kMaxRootDegree;
  for (slong precision = 2 * precision_; precision <= kLastPrecision; precision *= 2) {
    if (!affords_next(deadline)) return false;
    for (slong i = 0; i < degree_; ++i) acb_get_mid(starts + i, roots_ + i);
    if (!find(starts, precision)) continue;
    // Each root keeps its index: its new ball is the one new ball that meets its old one.
    acb_ptr kept = starts;
    bool same = true;
    for (slong i = 0; i < degree_ && same; ++i) {
      slong meeting = 0;
      for (slong j = 0; j < degree_; ++j) {
        if (!acb_overlaps(trial + j, roots_ + i)) continue;
        meeting++;
        acb_set(kept + i, trial + j);
      }
      same = meeting == 1;
    }
    if (!same) continue;
    _acb_vec_set(roots_, kept, degree_);
    precision_ = precision;
    return true;
  }
  return false;
}

void evaluate_at_root(acb_t out, const RootSet& set, slong i, const fmpz_poly_t g) {
  arb_fmpz_poly_evaluate_acb(out, g, set.root(i), set.precision());
}

bool is_root_of(RootSet& set, slong i, const fmpz_poly_t g, const Deadline& deadline,
                bool& decided) {
  decided = true;
  FmpzPoly h, k;
  fmpz_poly_gcd(h.v, set.poly(), g);
  if (fmpz_poly_degree(h.v) < 1) return false;
  if (fmpz_poly_degree(h.v) == set.degree()) return true;
  fmpz_poly_div(k.v, set.poly(), h.v);
  Acb value;
  for (;;) {
    evaluate_at_root(value.v, set, i, h.v);
    if (!acb_contains_zero(value.v)) return false;
    evaluate_at_root(value.v, set, i, k.v);
    if (!acb_contains_zero(value.v)) return true;
    if (!set.refine(deadline)) {
      decided = false;
      return false;
    }
  }
}

bool on_line(RootSet& set, slong i, const fmpq_t m, bool vertical, const Deadline& deadline,
             bool& decided) {
  decided = true;
  const slong on = roots_on_line(set.poly(), m, vertical);
  if (on == 0) return false;
  for (;;) {
    slong meeting = 0;
    for (slong j = 0; j < set.degree(); ++j) meeting += meets_line(set.root(j), m, vertical);
    if (meeting == on) return meets_line(set.root(i), m, vertical);
    if (!set.refine(deadline)) {
      decided = false;
      return false;
    }
  }
}

void RootPart::ball(arb_t out) {
  arb_set(out, imaginary_ ? acb_imagref(set_.root(i_)) : acb_realref(set_.root(i_)));
}

bool RootPart::equals(const fmpq_t m) {
  bool decided = true;
  if (set_.is_real(i_)) {
    if (imaginary_) return fmpq_is_zero(m);
    Fmpq value;
    fmpz_poly_evaluate_fmpq(value.v, set_.poly(), m);
    return fmpq_is_zero(value.v) && arb_contains_fmpq(acb_realref(set_.root(i_)), m);
  }
  if (imaginary_ && fmpq_is_zero(m)) return false;
  return on_line(set_, i_, m, !imaginary_, deadline_, decided) && decided;
}

void RatioAtRoot::ball(acb_t out) {
  Acb bottom;
  evaluate_at_root(out, set_, i_, a_);
  evaluate_at_root(bottom.v, set_, i_, b_);
  acb_div(out, out, bottom.v, set_.precision());
  acb_neg(out, out);
}

void GainAtRoot::ball(arb_t out) {
  Acb value;
  ratio_.ball(value.v);
  arb_set(out, acb_realref(value.v));
}

bool GainAtRoot::equals(const fmpq_t m) {
  // a + m b, cleared of m's denominator.
  FmpzPoly combination, term;
  fmpz_poly_scalar_mul_fmpz(combination.v, ratio_.a_, fmpq_denref(m));
  fmpz_poly_scalar_mul_fmpz(term.v, ratio_.b_, fmpq_numref(m));
  fmpz_poly_add(combination.v, combination.v, term.v);
  bool decided = true;
  return is_root_of(ratio_.set_, ratio_.i_, combination.v, ratio_.deadline_, decided) && decided;
}

slong identify(RootSet& values, ComplexValue& value, const Deadline& deadline) {
  Acb v;
  for (;;) {
    value.ball(v.v);
    slong meeting = 0, index = -1;
    for (slong j = 0; j < values.degree(); ++j) {
      if (acb_overlaps(v.v, values.root(j))) {
        meeting++;
        index = j;
      }
    }
    if (meeting == 1) return index;
    if (!value.refine() || !values.refine(deadline)) return -1;
  }
}

bool values_polynomial(fmpz_poly_t out, const fmpz_poly_t f, const fmpz_poly_t a,
                       const fmpz_poly_t b, const Deadline& deadline) {
  const slong d = fmpz_poly_degree(f);
  FmpzVec xs(d + 1), ys(d + 1);
  FmpzPoly combination;
  const LandmarkClock::time_point begun = LandmarkClock::now();
  for (slong t = 0; t <= d; ++t) {
    // Each resultant costs about what the first ones did: give up when the rest would not fit.
    if (t > 0 && !deadline.allows((LandmarkClock::now() - begun) * (d + 1 - t) / t)) return false;
    fmpz_poly_scalar_mul_si(combination.v, b, t);
    fmpz_poly_sub(combination.v, combination.v, a);
    fmpz_set_si(xs.v + t, t);
    fmpz_poly_resultant(ys.v + t, f, combination.v);
  }
  FmpqPoly interpolated;
  fmpq_poly_interpolate_fmpz_vec(interpolated.v, xs.v, ys.v, d + 1);
  if (fmpq_poly_is_zero(interpolated.v)) return false;
  FmpzPoly numerator;
  set_primitive(numerator.v, interpolated.v);
  set_squarefree(out, numerator.v);
  return true;
}

bool discriminant_in_gain(fmpz_poly_t out, const fmpz_poly_t d, const fmpz_poly_t n,
                          const Deadline& deadline) {
  const slong degree =
      fmpz_poly_degree(d) > fmpz_poly_degree(n) ? fmpz_poly_degree(d) : fmpz_poly_degree(n);
  const slong points = 2 * degree - 1 > 1 ? 2 * degree - 1 : 1;
  FmpzVec xs(points), ys(points);
  FmpzPoly p;
  Fmpz lead;
  slong taken = 0;
  const LandmarkClock::time_point begun = LandmarkClock::now();
  for (slong step = 0; taken < points; ++step) {
    if (deadline.passed()) return false;
    if (taken > 0 && !deadline.allows((LandmarkClock::now() - begun) * (points - taken) / taken)) {
      return false;
    }
    // 0, 1, -1, 2, -2, ...; a gain at which the degree drops is passed over.
    const slong t = step % 2 == 1 ? (step + 1) / 2 : -(step / 2);
    fmpz_poly_scalar_mul_si(p.v, n, t);
    fmpz_poly_add(p.v, p.v, d);
    if (fmpz_poly_degree(p.v) < degree) continue;
    fmpz_set_si(xs.v + taken, t);
    fmpz_poly_discriminant(ys.v + taken, p.v);
    taken++;
  }
  FmpqPoly interpolated;
  fmpq_poly_interpolate_fmpz_vec(interpolated.v, xs.v, ys.v, points);
  if (fmpq_poly_is_zero(interpolated.v)) return false;
  FmpzPoly numerator;
  set_primitive(numerator.v, interpolated.v);
  set_squarefree(out, numerator.v);
  return true;
}

}  // namespace polepath::exact
