/*
 * Scales the typed digits by a power of ten in GMP integers, so no step rounds.
 */
#include "rational/typed_rational.h"

namespace rational {

mpq_class typed_rational(const console::ExactNumber& typed) {
  if (typed.is_zero()) return 0;
  mpz_class digits(typed.digits, 10);
  if (typed.negative) digits = -digits;
  mpz_class power;
  const unsigned long places =
      static_cast<unsigned long>(typed.exponent < 0 ? -typed.exponent : typed.exponent);
  mpz_ui_pow_ui(power.get_mpz_t(), 10, places);
  if (typed.exponent >= 0) return mpq_class(digits * power);
  mpq_class value(digits, power);
  // The two-integer constructor does not reduce: "0.25" arrives as 25/100 and becomes 1/4 here.
  value.canonicalize();
  return value;
}

}  // namespace rational
