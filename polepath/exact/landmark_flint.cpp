/*
 * Builds rationals from a typed number's digits and power of ten, then polynomials from those,
 * reduced to primitive and squarefree integer form.
 */
#include "polepath/exact/landmark_flint.h"

namespace polepath::exact {

void set_typed(fmpq_t q, const console::ExactNumber& x) {
  if (x.is_zero()) {
    fmpq_zero(q);
    return;
  }
  Fmpz digits, power;
  fmpz_set_str(digits.v, x.digits.c_str(), 10);
  const ulong places = static_cast<ulong>(x.exponent < 0 ? -x.exponent : x.exponent);
  fmpz_ui_pow_ui(power.v, 10, places);
  if (x.exponent >= 0) {
    fmpz_mul(fmpq_numref(q), digits.v, power.v);
    fmpz_one(fmpq_denref(q));
  } else {
    // Reduces to lowest terms: digits 125 with exponent -2 give 125/100, stored as 5/4.
    fmpq_set_fmpz_frac(q, digits.v, power.v);
  }
  if (x.negative) fmpq_neg(q, q);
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
  // The division is exact because the gcd divides p: s^3 - 3s + 2 has gcd s - 1 with its
  // derivative, leaving s^2 + s - 2.
  fmpz_poly_div(out, p, common.v);
  fmpz_poly_primitive_part(out, out);
}

}  // namespace polepath::exact
