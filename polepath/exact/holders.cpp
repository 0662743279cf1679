/*
 * Turns typed decimals, doubles and Arb balls into rationals without rounding, and rational
 * polynomials into integer ones. Coefficients pass through set_typed into a rational polynomial,
 * set_primitive clears its denominator and content, and set_squarefree reduces repeated roots to
 * simple ones.
 */
#include "polepath/exact/holders.h"

#include <cmath>

#include "rational/typed_rational.h"

namespace polepath::exact {

void set_typed(fmpq_t q, const console::ExactNumber& x) {
  const mpq_class value = rational::typed_rational(x);
  fmpq_set_mpq(q, value.get_mpq_t());
}

void set_double(fmpq_t q, double v) {
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);
  Fmpz m;
  // A finite double has at most 53 significant bits, so this scaling leaves an integer: 0.75
  // becomes 0.75 * 2^53, and the division by 2^53 below gives 3/4.
  fmpz_set_si(m.v, static_cast<slong>(std::ldexp(mantissa, 53)));
  fmpq_set_fmpz(q, m.v);
  exponent -= 53;
  if (exponent >= 0) {
    fmpq_mul_2exp(q, q, static_cast<flint_bitcnt_t>(exponent));
  } else {
    fmpq_div_2exp(q, q, static_cast<flint_bitcnt_t>(-exponent));
  }
}

void set_typed_polynomial(fmpq_poly_t p, const console::ExactNumber* c, int count) {
  fmpq_poly_zero(p);
  Fmpq value;
  for (int i = 0; i < count; ++i) {
    set_typed(value.v, c[i]);
    fmpq_poly_set_coeff_fmpq(p, i, value.v);
  }
}

void set_primitive(fmpz_poly_t out, const fmpq_poly_t p) {
  fmpq_poly_get_numerator(out, p);
  fmpz_poly_primitive_part(out, out);
}

void set_squarefree(fmpz_poly_t out, const fmpz_poly_t p) {
  FmpzPoly derivative, common;
  fmpz_poly_derivative(derivative.v, p);
  fmpz_poly_gcd(common.v, p, derivative.v);
  fmpz_poly_div(out, p, common.v);
  fmpz_poly_primitive_part(out, out);
}

void set_simplest_inside(fmpq_t out, const fmpq_t low, const fmpq_t high) {
  Fmpq gap, left, right;
  fmpq_sub(gap.v, high, low);
  // Cutting a quarter of the gap from either end keeps the result off both: 0 and 1 leave 1/4 to
  // 3/4, hence 1/2.
  fmpq_div_2exp(gap.v, gap.v, 2);
  fmpq_add(left.v, low, gap.v);
  fmpq_sub(right.v, high, gap.v);
  fmpq_simplest_between(out, left.v, right.v);
}

bool set_ends(const arb_t x, fmpq_t low, fmpq_t high) {
  if (!arb_is_finite(x)) return false;
  Arf end;
  arb_get_lbound_arf(end.v, x, ARF_PREC_EXACT);
  arf_get_fmpq(low, end.v);
  arb_get_ubound_arf(end.v, x, ARF_PREC_EXACT);
  arf_get_fmpq(high, end.v);
  return true;
}

}  // namespace polepath::exact
