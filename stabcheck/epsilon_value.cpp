#include "stabcheck/epsilon_value.h"

namespace stabcheck {

namespace {

// The value of num / den at x where den(x) = 0, as the limit where both vanish there; false at
// a pole. Rare (x is then a root of the denominator), so plain rationals serve.
bool limit_at_root(EpsilonPolynomial num, EpsilonPolynomial den, const mpq_class& x,
                   mpq_class& value) {
  while (value_at(den, x) == 0) {
    if (value_at(num, x) != 0) return false;
    num = without_root(num, x);
    den = without_root(den, x);
  }
  value = value_at(num, x) / value_at(den, x);
  return true;
}

}  // namespace

void integer_value(const EpsilonPolynomial& p, const mpz_class& a, const mpz_class& b,
                   mpz_class& value, mpz_class& scale) {
  value = 0;
  scale = 1;
  if (p.is_zero()) return;
  mpz_class common = 1;
  for (int k = 0; k <= p.degree; ++k) {
    mpz_lcm(common.get_mpz_t(), common.get_mpz_t(), p.c[k].get_den_mpz_t());
  }
  // value = sum of c_k common a^k b^(degree - k), so p(a / b) = value / (common b^degree).
  mpz_class power_of_b = 1;
  value = p.c[p.degree].get_num() * (common / p.c[p.degree].get_den());
  for (int k = p.degree - 1; k >= 0; --k) {
    power_of_b *= b;
    value *= a;
    if (p.c[k] != 0) value += p.c[k].get_num() * (common / p.c[k].get_den()) * power_of_b;
  }
  scale = common * power_of_b;
}

int sign_at(const EpsilonPolynomial& p, const mpz_class& a, const mpz_class& b) {
  mpz_class value, scale;
  integer_value(p, a, b, value, scale);
  return sgn(value);
}

bool element_value(const EpsilonPolynomial& num, const EpsilonPolynomial& den, const mpz_class& a,
                   const mpz_class& b, mpq_class& value) {
  mpz_class den_value, den_scale;
  integer_value(den, a, b, den_value, den_scale);
  if (den_value == 0) {
    mpq_class x(a, b);
    x.canonicalize();
    return limit_at_root(num, den, x, value);
  }
  mpz_class num_value, num_scale;
  integer_value(num, a, b, num_value, num_scale);
  value = mpq_class(num_value * den_scale, num_scale * den_value);
  value.canonicalize();
  return true;
}

}  // namespace stabcheck
