#include "stabcheck/nearest_float.h"

#include <algorithm>
#include <cmath>

namespace stabcheck {

namespace {

constexpr long kMantissaBits = 24;
constexpr long kMinExponent = -126;  // of the smallest normal float, 2^-126
constexpr long kMaxExponent = 127;   // of the largest float, below 2^128

long bit_length(const mpz_class& n) {
  return static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
}

}  // namespace

bool nearest_float(const mpq_class& value, float& result) {
  if (value == 0) {
    result = 0.0f;
    return true;
  }
  const mpz_class num = abs(value.get_num());
  const mpz_class& den = value.get_den();

  // e with 2^e <= |value| < 2^(e + 1).
  long e = bit_length(num) - bit_length(den);
  mpz_class scaled_num = num;
  mpz_class scaled_den = den;
  if (e >= 0) {
    scaled_den <<= e;
  } else {
    scaled_num <<= -e;
  }
  if (scaled_num < scaled_den) --e;

  // The spacing of the floats around |value| is 2^step; below 2^-126 it stays 2^-149.
  const long step = std::max(e, kMinExponent) - (kMantissaBits - 1);
  scaled_num = num;
  scaled_den = den;
  if (step >= 0) {
    scaled_den <<= step;
  } else {
    scaled_num <<= -step;
  }
  mpz_class m, r;
  mpz_fdiv_qr(m.get_mpz_t(), r.get_mpz_t(), scaled_num.get_mpz_t(), scaled_den.get_mpz_t());
  const int half = cmp(2 * r, scaled_den);
  if (half > 0 || (half == 0 && mpz_odd_p(m.get_mpz_t()))) ++m;

  // |value| rounds to m * 2^step, with m at most 2^24.
  if (m != 0 && bit_length(m) - 1 + step > kMaxExponent) return false;
  const float magnitude = std::ldexp(static_cast<float>(m.get_ui()), static_cast<int>(step));
  result = value < 0 ? -magnitude : magnitude;
  return true;
}

}  // namespace stabcheck
