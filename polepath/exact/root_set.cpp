#include "polepath/exact/root_set.h"

#include <acb_poly.h>
#include <arb_fmpz_poly.h>

#include "polepath/exact/newton_polygon.h"

namespace polepath::exact {

namespace {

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

// One step of the ladder of precisions, timed for the next one.
bool RootSet::find(acb_srcptr starts, slong precision) {
  const ExactClock::time_point begun = ExactClock::now();
  const bool found = iterate(starts, precision);
  last_step_ = ExactClock::now() - begun;
  return found;
}

bool RootSet::affords_next(const Deadline& deadline) const {
  return deadline.allows(4 * last_step_);
}

// Arb's iteration from `starts` at `precision` into the second half of work_, validated as
// arb_fmpz_poly_complex_roots validates its own. After its iterations, _acb_poly_find_roots
// replaces each point by an inclusion ball (one that holds a root of f, from f and f' there)
// and counts the balls that meet no other: when all deg f of them are pairwise disjoint, each
// holds exactly one root, and every root is in a ball of its own. acb_poly_validate_real_roots
// then proves the balls that meet the real axis to hold real roots (f changes sign across the
// real interval of each; f is real, so a ball of one non-real root would hold its conjugate
// too); their imaginary parts are set to exactly 0. One iteration serves the listing's
// roots and the landmarks.
bool RootSet::iterate(acb_srcptr starts, slong precision) {
  const slong d = degree_;
  acb_ptr trial = work_.v + kMaxRootDegree;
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
  if (degree_ > kMaxRootDegree) return false;
  acb_ptr starts = work_.v;
  acb_ptr trial = work_.v + kMaxRootDegree;
  newton_polygon_starts(starts, f_.v);
  last_step_ = {};
  for (slong precision = kFirstPrecision; precision <= kLastPrecision; precision *= 2) {
    if (!affords_next(deadline)) return false;
    if (find(starts, precision)) {
      _acb_vec_set(roots_.v, trial, degree_);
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
  acb_ptr starts = work_.v;
  acb_ptr trial = work_.v + kMaxRootDegree;
  for (slong precision = 2 * precision_; precision <= kLastPrecision; precision *= 2) {
    if (!affords_next(deadline)) return false;
    for (slong i = 0; i < degree_; ++i) acb_get_mid(starts + i, roots_.v + i);
    if (!find(starts, precision)) continue;
    // Each root keeps its index: its new ball is the one new ball that meets its old one.
    acb_ptr kept = starts;
    bool same = true;
    for (slong i = 0; i < degree_ && same; ++i) {
      slong meeting = 0;
      for (slong j = 0; j < degree_; ++j) {
        if (!acb_overlaps(trial + j, roots_.v + i)) continue;
        meeting++;
        acb_set(kept + i, trial + j);
      }
      same = meeting == 1;
    }
    if (!same) continue;
    _acb_vec_set(roots_.v, kept, degree_);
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

}  // namespace polepath::exact
