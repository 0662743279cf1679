#include "polepath/exact/locus/damping_ray.h"

namespace polepath::exact {

namespace {

// lambda w for the real root w = root i: lambda rational (not 0), or sigma.
class ScaledRoot : public ExactReal {
 public:
  ScaledRoot(RootSet& set, slong i, const Ray& ray, const fmpq_t lambda, bool by_sigma,
             const Deadline& deadline)
      : set_(set), i_(i), ray_(ray), lambda_(lambda), by_sigma_(by_sigma), deadline_(deadline) {}

  void ball(arb_t out) override {
    const slong prec = set_.precision();
    Arb factor;
    if (by_sigma_) {
      arb_set_fmpq(factor.v, ray_.sigma2.v, prec);
      arb_sqrt(factor.v, factor.v, prec);
    } else {
      arb_set_fmpq(factor.v, lambda_, prec);
    }
    arb_mul(out, acb_realref(set_.root(i_)), factor.v, prec);
  }
  bool refine() override { return set_.refine(deadline_); }

  // m = lambda w exactly where x = m / lambda is the root w.
  bool equals(const fmpq_t m) override {
    if (!by_sigma_) {
      Fmpq x, value;
      fmpq_div(x.v, m, lambda_);
      return holds_root(x.v);
    }
    // x = m / sigma with sigma irrational: x^2 = q rational, and with points(w) =
    // E(w^2) + w O(w^2), points(x) = E(q) + x O(q) vanishes only when E(q) = O(q) = 0.
    if (fmpq_is_zero(m)) return false;
    Fmpq q, value;
    fmpq_mul(q.v, m, m);
    fmpq_div(q.v, q.v, ray_.sigma2.v);
    const fmpz_poly_struct* p = ray_.points.v;
    for (int part = 0; part < 2; ++part) {
      FmpzPoly half;
      for (slong k = part; k <= fmpz_poly_degree(p); k += 2) {
        fmpz_poly_set_coeff_fmpz(half.v, k / 2, p->coeffs + k);
      }
      fmpz_poly_evaluate_fmpq(value.v, half.v, q.v);
      if (!fmpq_is_zero(value.v)) return false;
    }
    // x is a root of points; it is w when it lies in w's ball, which holds no other root.
    const arb_struct* w = acb_realref(set_.root(i_));
    Arb x;
    for (slong prec = kFirstPrecision; prec <= kLastPrecision; prec *= 2) {
      arb_set_fmpq(x.v, ray_.sigma2.v, prec);
      arb_sqrt(x.v, x.v, prec);
      Arb top;
      arb_set_fmpq(top.v, m, prec);
      arb_div(x.v, top.v, x.v, prec);
      if (arb_contains(w, x.v)) return true;
      if (!arb_overlaps(w, x.v)) return false;
    }
    return false;
  }

 private:
  // Whether the rational x is the root w.
  bool holds_root(const fmpq_t x) {
    Fmpq value;
    fmpz_poly_evaluate_fmpq(value.v, ray_.points.v, x);
    return fmpq_is_zero(value.v) && arb_contains_fmpq(acb_realref(set_.root(i_)), x);
  }

  RootSet& set_;
  slong i_;
  const Ray& ray_;
  const fmpq* lambda_;
  bool by_sigma_;
  const Deadline& deadline_;
};

}  // namespace

void form_ray(Ray& ray, const TypedSystem& system, const fmpq_t zeta) {
  fmpq_set(ray.zeta.v, zeta);
  fmpq_mul(ray.sigma2.v, zeta, zeta);
  fmpq_neg(ray.sigma2.v, ray.sigma2.v);
  fmpq_add_si(ray.sigma2.v, ray.sigma2.v, 1);
  ray.sigma_rational =
      fmpz_is_square(fmpq_numref(ray.sigma2.v)) && fmpz_is_square(fmpq_denref(ray.sigma2.v));
  if (ray.sigma_rational) {
    fmpz_sqrt(fmpq_numref(ray.sigma.v), fmpq_numref(ray.sigma2.v));
    fmpz_sqrt(fmpq_denref(ray.sigma.v), fmpq_denref(ray.sigma2.v));
  }
  // c^k = a + j sigma b, from c^0 = 1: c^(k+1) = (-zeta a - sigma^2 b) + j sigma (a - zeta b).
  FmpqPoly da, db, na, nb;
  Fmpq a, b, next, t, c;
  fmpq_one(a.v);
  fmpq_zero(b.v);
  const slong degree = fmpz_poly_degree(system.dz.v) > fmpz_poly_degree(system.nz.v)
                           ? fmpz_poly_degree(system.dz.v)
                           : fmpz_poly_degree(system.nz.v);
  for (slong k = 0; k <= degree; ++k) {
    const fmpz_poly_struct* sources[2] = {system.dz.v, system.nz.v};
    fmpq_poly_struct* alphas[2] = {da.v, na.v};
    fmpq_poly_struct* betas[2] = {db.v, nb.v};
    for (int which = 0; which < 2; ++which) {
      if (k > fmpz_poly_degree(sources[which])) continue;
      fmpq_mul_fmpz(c.v, a.v, sources[which]->coeffs + k);
      fmpq_poly_set_coeff_fmpq(alphas[which], k, c.v);
      fmpq_mul_fmpz(c.v, b.v, sources[which]->coeffs + k);
      fmpq_poly_set_coeff_fmpq(betas[which], k, c.v);
    }
    fmpq_mul(next.v, zeta, a.v);
    fmpq_mul(t.v, ray.sigma2.v, b.v);
    fmpq_add(next.v, next.v, t.v);
    fmpq_neg(next.v, next.v);
    fmpq_mul(t.v, zeta, b.v);
    fmpq_sub(b.v, a.v, t.v);
    fmpq_set(a.v, next.v);
  }
  FmpqPoly z, above, below, term;
  fmpq_poly_mul(z.v, db.v, na.v);
  fmpq_poly_mul(term.v, da.v, nb.v);
  fmpq_poly_sub(z.v, z.v, term.v);
  ray.along = fmpq_poly_is_zero(z.v);
  if (ray.along) return;
  fmpq_poly_mul(above.v, da.v, na.v);
  fmpq_poly_mul(term.v, db.v, nb.v);
  fmpq_poly_scalar_mul_fmpq(term.v, term.v, ray.sigma2.v);
  fmpq_poly_add(above.v, above.v, term.v);
  fmpq_poly_mul(below.v, na.v, na.v);
  fmpq_poly_mul(term.v, nb.v, nb.v);
  fmpq_poly_scalar_mul_fmpq(term.v, term.v, ray.sigma2.v);
  fmpq_poly_add(below.v, below.v, term.v);
  // above = A / a and below = B / b with positive a and b: above b and below a.
  fmpq_poly_get_numerator(ray.above.v, above.v);
  fmpq_poly_get_numerator(ray.below.v, below.v);
  fmpz_poly_scalar_mul_fmpz(ray.above.v, ray.above.v, fmpq_poly_denref(below.v));
  fmpz_poly_scalar_mul_fmpz(ray.below.v, ray.below.v, fmpq_poly_denref(above.v));
  // The points: w = 0 and the w where N(wc) = 0 are none.
  FmpzPoly p, common;
  set_primitive(p.v, z.v);
  slong zeros = 0;
  while (fmpz_is_zero(p.v->coeffs + zeros)) zeros++;
  fmpz_poly_shift_right(p.v, p.v, zeros);
  set_squarefree(ray.points.v, p.v);
  fmpz_poly_gcd(common.v, ray.points.v, ray.below.v);
  fmpz_poly_div(ray.points.v, ray.points.v, common.v);
}

void find_ray_points(const Ray& ray, RootSet& set, const Deadline& deadline, RayPoints& out) {
  out = {};
  out.isolated = set.isolate(ray.points.v, deadline);
  if (!out.isolated) return;
  Fmpq minus_zeta, one;
  fmpq_neg(minus_zeta.v, ray.zeta.v);
  fmpq_one(one.v);
  for (slong i = 0; i < set.degree() && out.count < static_cast<int>(out.points.size()); ++i) {
    if (!set.is_real(i)) continue;
    RayPoint& point = out.points[out.count];
    point = {};
    point.root = i;
    // w is not 0: its ball comes off 0, and only w > 0 is a point.
    bool sign_known = true;
    while (sign_known && arb_contains_zero(acb_realref(set.root(i)))) {
      sign_known = set.refine(deadline);
    }
    if (!sign_known) {
      out.count++;
      continue;
    }
    if (arb_is_negative(acb_realref(set.root(i)))) continue;
    ScaledRoot w(set, i, ray, one.v, false, deadline);
    ScaledRoot y(set, i, ray, ray.sigma.v, !ray.sigma_rational, deadline);
    GainAtRoot k(set, i, ray.above.v, ray.below.v, deadline);
    point.decided = round_value(w, deadline, point.w) && round_value(y, deadline, point.y) &&
                    round_value(k, deadline, point.k);
    if (point.decided && !fmpq_is_zero(ray.zeta.v)) {
      ScaledRoot x(set, i, ray, minus_zeta.v, false, deadline);
      point.decided = round_value(x, deadline, point.x);
      point.place.x = nearest_double(x);
    }
    if (point.decided) {
      point.place.y = nearest_double(y);
      point.place.k = nearest_double(k);
    }
    out.count++;
  }
}

}  // namespace polepath::exact
