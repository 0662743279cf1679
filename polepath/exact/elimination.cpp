#include "polepath/exact/elimination.h"

namespace polepath::exact {

bool values_polynomial(fmpz_poly_t out, const fmpz_poly_t f, const fmpz_poly_t a,
                       const fmpz_poly_t b, const Deadline& deadline) {
  // The roots of f at which b vanishes have no value (such as a fixed root in the factor of a
  // pole): they are divided out, or one where a vanishes too would make every resultant 0.
  FmpzPoly common, roots;
  fmpz_poly_gcd(common.v, f, b);
  fmpz_poly_div(roots.v, f, common.v);
  const slong d = fmpz_poly_degree(roots.v);
  if (d < 1) return false;
  // R(t) = lc^e * prod (t b(r) - a(r)) over the roots r, with lc the leading coefficient of
  // `roots` and e the degree that t b - a has for all but a few t. FLINT's resultant takes the
  // degree the combination has at t: where it is lower (at t = 0 when a is of the lower
  // degree, or where the leading terms cancel), lc^(e - degree) makes up the difference.
  const slong e =
      fmpz_poly_degree(a) > fmpz_poly_degree(b) ? fmpz_poly_degree(a) : fmpz_poly_degree(b);
  const fmpz* lc = fmpz_poly_lead(roots.v);
  FmpzVector xs(d + 1), ys(d + 1);
  FmpzPoly combination;
  Fmpz power;
  const ExactClock::time_point begun = ExactClock::now();
  for (slong t = 0; t <= d; ++t) {
    // Each resultant costs about what the first ones did: give up when the rest would not fit.
    if (t > 0 && !deadline.allows((ExactClock::now() - begun) * (d + 1 - t) / t)) return false;
    fmpz_poly_scalar_mul_si(combination.v, b, t);
    fmpz_poly_sub(combination.v, combination.v, a);
    fmpz_set_si(xs.v + t, t);
    fmpz_poly_resultant(ys.v + t, roots.v, combination.v);
    const slong drop = e - fmpz_poly_degree(combination.v);
    if (!fmpz_poly_is_zero(combination.v) && drop > 0) {
      fmpz_pow_ui(power.v, lc, static_cast<ulong>(drop));
      fmpz_mul(ys.v + t, ys.v + t, power.v);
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
  Fmpz lead;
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
