#include "rational/typed_rational.h"

namespace rational {

mpq_class typed_rational(const console::ExactNumber& typed) {
  if (typed.is_zero()) return 0;
  mpq_class value(mpz_class(typed.digits, 10));
  mpz_class power;
  const unsigned long places =
      static_cast<unsigned long>(typed.exponent < 0 ? -typed.exponent : typed.exponent);
  mpz_ui_pow_ui(power.get_mpz_t(), 10, places);
  if (typed.exponent < 0) {
    value /= power;
  } else {
    value *= power;
  }
  return typed.negative ? mpq_class(-value) : value;
}

}  // namespace rational
