#include "stabcheck/element_text.h"

#include <cstdlib>

namespace stabcheck {

namespace {

mpz_class power_of_ten(long e) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e));
  return power;
}

// |value| times 10^shift.
mpq_class shifted(const mpq_class& magnitude, long shift) {
  if (shift >= 0) return magnitude * mpq_class(power_of_ten(shift));
  return magnitude / mpq_class(power_of_ten(-shift));
}

// e with 10^e <= magnitude < 10^(e + 1), magnitude > 0.
long decimal_exponent(const mpq_class& magnitude) {
  // The bit lengths place magnitude within a factor of 4 of 2^guess; then exact comparisons.
  const long bits = static_cast<long>(mpz_sizeinbase(magnitude.get_num_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(magnitude.get_den_mpz_t(), 2));
  long e = static_cast<long>(static_cast<double>(bits) * 0.30102999566398120);
  while (shifted(magnitude, -e) < 1) --e;
  while (shifted(magnitude, -e) >= 10) ++e;
  return e;
}

}  // namespace

std::string element_text(const mpq_class& value) {
  if (value == 0) return "   0.000E+00 ";
  const mpq_class magnitude = abs(value);
  long e = decimal_exponent(magnitude);
  // The four digits, rounded half away from zero: floor(|value| 10^(3 - e) + 1/2).
  mpz_class digits;
  const mpq_class scaled = shifted(magnitude, 3 - e) + mpq_class(1, 2);
  mpz_fdiv_q(digits.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  if (digits == 10000) {
    digits = 1000;
    ++e;
  }
  const std::string d = digits.get_str();
  const long e_size = std::labs(e);
  std::string exponent;
  if (e_size < 10) exponent += '0';  // two digits at least
  exponent += std::to_string(e_size);
  std::string text = "  ";
  text += value < 0 ? '-' : ' ';
  text += d[0];
  text += '.';
  text.append(d, 1);
  text += 'E';
  text += e < 0 ? '-' : '+';
  text += exponent;
  text += ' ';
  return text;
}

}  // namespace stabcheck
