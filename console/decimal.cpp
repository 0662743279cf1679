#include "console/decimal.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace console {

namespace {

// A non-negative integer as little-endian decimal digits, wide enough for m x 5^1074 with
// m < 2^53 (767 digits) and for m x 2^971 (309 digits): every double, and so every float.
struct BigDecimal {
  std::array<unsigned char, 770> digits{};
  int count = 0;
};

BigDecimal big_from(std::uint64_t n) {
  BigDecimal b;
  for (; n != 0; n /= 10) b.digits[b.count++] = static_cast<unsigned char>(n % 10);
  return b;
}

// Multiplies by a factor below 2^31: each step's product stays far below 2^64.
void big_multiply(BigDecimal& b, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < b.count; ++i) {
    carry += b.digits[i] * factor;
    b.digits[i] = static_cast<unsigned char>(carry % 10);
    carry /= 10;
  }
  for (; carry != 0; carry /= 10) b.digits[b.count++] = static_cast<unsigned char>(carry % 10);
}

// Multiplies by base^power, in steps of base^step that fit below 2^31.
void big_multiply_power(BigDecimal& b, std::uint64_t base, int step, int power) {
  std::uint64_t chunk = 1;
  for (int i = 0; i < step; ++i) chunk *= base;
  for (; power >= step; power -= step) big_multiply(b, chunk);
  std::uint64_t rest = 1;
  for (; power > 0; --power) rest *= base;
  big_multiply(b, rest);
}

void drop_trailing_zeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == 0) --d.count;
}

// The decimal digits of significand x 2^binary_exponent, the first Decimal can hold.
Decimal decimal_from(std::uint64_t significand, int binary_exponent) {
  Decimal d;
  if (significand == 0) return d;
  BigDecimal b = big_from(significand);
  int shift = 0;  // the integer b is the value x 10^-shift
  if (binary_exponent >= 0) {
    big_multiply_power(b, 2, 30, binary_exponent);
  } else {
    // m x 2^-k = m x 5^k x 10^-k
    big_multiply_power(b, 5, 13, -binary_exponent);
    shift = binary_exponent;
  }
  d.count = std::min(b.count, static_cast<int>(d.digits.size()));
  for (int i = 0; i < d.count; ++i) d.digits[i] = b.digits[b.count - 1 - i];
  d.exponent = b.count - 1 + shift;
  drop_trailing_zeros(d);
  return d;
}

}  // namespace

int Decimal::digit_at(int place) const {
  const int index = exponent - place;
  return index >= 0 && index < count ? digits[index] : 0;
}

Decimal exact_decimal(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t significand = bits & 0x7FFFFF;
  if (biased != 0) significand |= 0x800000;
  // |value| = significand x 2^binary_exponent (denormals share the exponent of biased 1).
  return decimal_from(significand, (biased == 0 ? 1 : biased) - 127 - 23);
}

Decimal leading_decimal(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  return decimal_from(significand, (biased == 0 ? 1 : biased) - 1023 - 52);
}

Decimal round_significant(const Decimal& d, int keep) {
  if (keep >= d.count) return d;
  Decimal r = d;
  const bool round_up = d.digits[keep] >= 5;
  r.count = keep;
  if (round_up) {
    int i = keep - 1;
    while (i >= 0 && r.digits[i] == 9) r.digits[i--] = 0;
    if (i >= 0) {
      ++r.digits[i];
    } else {
      // A carry out of the first digit (or nothing kept but the rounding digit): 10^(e+1).
      r.digits[0] = 1;
      r.count = 1;
      ++r.exponent;
    }
  }
  drop_trailing_zeros(r);
  if (r.count == 0) r.exponent = 0;
  return r;
}

Decimal round_at_place(const Decimal& d, int place) {
  if (d.is_zero()) return d;
  const int keep = d.exponent - place + 1;  // digits of weight 10^place or more
  if (keep < 0) return Decimal{};           // even the first digit lies below the rounding digit
  return round_significant(d, keep);
}

}  // namespace console
