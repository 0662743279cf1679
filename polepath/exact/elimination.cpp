#include "polepath/exact/elimination.h"

namespace polepath::exact {

bool values_polynomial(fmpz_poly_t out, const fmpz_poly_t f, const fmpz_poly_t a,
                       const fmpz_poly_t b, const Deadline& deadline) {
  const slong d = fmpz_poly_degree(f);
  const slong most =
      fmpz_poly_degree(a) > fmpz_poly_degree(b) ? fmpz_poly_degree(a) : fmpz_poly_degree(b);
  FmpzVector xs(d + 1), ys(d + 1);
  FmpzPoly combination;
  Fmpz scale;
  const ExactClock::time_point begun = ExactClock::now();
  for (slong t = 0; t <= d; ++t) {
    // Each resultant costs about what the first ones did: give up when the rest would not fit.
    if (t > 0 && !deadline.allows((ExactClock::now() - begun) * (d + 1 - t) / t)) return false;
    fmpz_poly_scalar_mul_si(combination.v, b, t);
    fmpz_poly_sub(combination.v, combination.v, a);
    fmpz_set_si(xs.v + t, t);
    fmpz_poly_resultant(ys.v + t, f, combination.v);
    // Res(f, g) = lc(f)^deg g times the product of g at the roots of f: where the degree of
    // t b - a drops (at t = 0 when deg b > deg a), lc(f) to the missing degrees keeps every
    // value on the one polynomial lc(f)^most times the product of (t b - a) at the roots.
    const slong missing = most - fmpz_poly_degree(combination.v);
    if (missing > 0 && !fmpz_poly_is_zero(combination.v)) {
      fmpz_pow_ui(scale.v, fmpz_poly_lead(f), static_cast<ulong>(missing));
      fmpz_mul(ys.v + t, ys.v + t, scale.v);
    }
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
  FmpzVector xs(points), ys(points);
  FmpzPoly p;
  slong taken = 0;
  const ExactClock::time_point begun = ExactClock::now();
  for (slong step = 0; taken < points; ++step) {
    if (deadline.passed()) return false;
    if (taken > 0 && !deadline.allows((ExactClock::now() - begun) * (points - taken) / taken)) {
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
