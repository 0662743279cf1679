// The exact decimal value of a float's magnitude (and the leading digits of a double's), and its
// rounding half away from zero. Every finite float is an integer times a power of two, so its
// decimal expansion is finite: at most 112 significant digits (the smallest denormals) and 39
// integer digits (the largest floats).
#pragma once

#include <array>

namespace console {

// value = digits[0].digits[1]digits[2]... x 10^exponent, with digits[0] != 0 and no trailing
// zeros; zero has count 0. Digits are stored as the numbers 0 to 9.
struct Decimal {
  std::array<unsigned char, 120> digits{};
  int count = 0;
  int exponent = 0;

  bool is_zero() const { return count == 0; }
  // The digit of weight 10^place (0 outside the stored digits).
  int digit_at(int place) const;
};

// The exact decimal expansion of |value|; value must be finite.
Decimal exact_decimal(float value);

// The first 120 significant digits of the exact decimal expansion of |value| (a double has up
// to 767), the rest cut off; value must be finite. Enough for every rounding to fewer digits:
// rounding half away from zero looks at the first digit dropped only.
Decimal leading_decimal(double value);

// Keeps the first `keep` significant digits (keep >= 0), rounding half away from zero: a digit
// 5 or more after them rounds up, and a carry out of the first digit moves the exponent.
Decimal round_significant(const Decimal& d, int keep);

// Rounds half away from zero to a multiple of 10^place.
Decimal round_at_place(const Decimal& d, int place);

}  // namespace console
