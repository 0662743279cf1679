#include "polepath/exact/step/closed_loop.h"

#include <gmpxx.h>

#include <cmath>

#include "polepath/exact/degree_bounds.h"
#include "rational/hurwitz.h"

namespace polepath::exact::step {

namespace {

// Whether every root of p lies in the open left half-plane, decided by the exact Routh array.
bool hurwitz(const fmpq_poly_t p) {
  std::array<mpq_class, rational::kMaxHurwitzDegree + 1> c;
  const slong length = fmpq_poly_length(p);
  if (length > static_cast<slong>(c.size())) return false;
  Fmpq q;
  for (slong i = 0; i < length; ++i) {
    fmpq_poly_get_coeff_fmpq(q.v, p, i);
    fmpq_get_mpq(c[i].get_mpq_t(), q.v);
  }
  return rational::is_hurwitz({c.data(), static_cast<std::size_t>(length)});
}

// T(s) = num/den = sum over i of M_i s^-i: with u = 1/s, num and den reversed, and the series
// of their ratio shifted by the difference of their degrees.
void set_markov(ClosedLoop& loop) {
  for (Fmpq& m : loop.markov) fmpq_zero(m.v);
  if (fmpq_poly_is_zero(loop.num.v)) return;
  const slong dn = fmpq_poly_degree(loop.num.v);
  const slong dd = fmpq_poly_degree(loop.den.v);
  FmpqPoly a, b, series;
  fmpq_poly_reverse(a.v, loop.num.v, dn + 1);
  fmpq_poly_reverse(b.v, loop.den.v, dd + 1);
  // b(0) is den's leading coefficient, not zero.
  fmpq_poly_div_series(series.v, a.v, b.v, kMarkovCount);
  for (int i = 0; i < kMarkovCount; ++i) {
    const slong at = i - (dd - dn);
    if (at >= 0) fmpq_poly_get_coeff_fmpq(loop.markov[i].v, series.v, at);
  }
}

}  // namespace

void form_closed_loop(ClosedLoop& loop, const console::ExactNumber* cn, int count_n,
                      const console::ExactNumber* cd, int count_d, float gain) {
  loop.status = StepStatus::kNoLoop;
  loop.hidden_unstable = false;
  fmpq_zero(loop.final_value.v);
  fmpq_poly_zero(loop.num.v);
  fmpq_poly_zero(loop.den.v);
  for (Fmpq& m : loop.markov) fmpq_zero(m.v);
  if (!std::isfinite(gain)) return;
  FmpqPoly n, d, g;
  set_typed_polynomial(n.v, cn, clamped_coefficient_count(count_n));
  set_typed_polynomial(d.v, cd, clamped_coefficient_count(count_d));
  Fmpq k;
  set_double(k.v, static_cast<double>(gain));
  // D + K N identically zero: no loop to close.
  FmpqPoly whole;
  fmpq_poly_scalar_mul_fmpq(whole.v, n.v, k.v);
  fmpq_poly_add(whole.v, whole.v, d.v);
  if (fmpq_poly_is_zero(whole.v)) return;
  if (fmpq_is_zero(k.v) || fmpq_poly_is_zero(n.v)) {
    loop.status = StepStatus::kZeroOutput;
    fmpq_poly_set(loop.den.v, whole.v);
    return;
  }
  // N, D not both zero: the gcd is monic; N/g and D/g have no common root.
  fmpq_poly_gcd(g.v, n.v, d.v);
  FmpqPoly n1, d1;
  fmpq_poly_div(n1.v, n.v, g.v);
  fmpq_poly_div(d1.v, d.v, g.v);
  loop.hidden_unstable = fmpq_poly_degree(g.v) >= 1 && !hurwitz(g.v);
  fmpq_poly_scalar_mul_fmpq(loop.num.v, n1.v, k.v);
  fmpq_poly_add(loop.den.v, d1.v, loop.num.v);
  if (fmpq_poly_degree(loop.den.v) < fmpq_poly_degree(loop.num.v)) {
    loop.status = StepStatus::kImproper;
    return;
  }
  set_markov(loop);
  Fmpq at_zero;
  fmpq_poly_get_coeff_fmpq(at_zero.v, loop.den.v, 0);
  if (!hurwitz(loop.den.v)) {
    loop.status = StepStatus::kUnstable;
    return;
  }
  loop.status = StepStatus::kFigures;
  // den(0) is not zero for a Hurwitz den.
  fmpq_poly_get_coeff_fmpq(loop.final_value.v, loop.num.v, 0);
  fmpq_div(loop.final_value.v, loop.final_value.v, at_zero.v);
}

}  // namespace polepath::exact::step
