#include "console/number_format.h"

#include <cmath>

#include "console/decimal.h"

// Infinite and NaN values never reach these formats in the programs (overflow is caught
// before printing). Should one arrive, it prints as a mark that cannot pass for a number:
// "%" and "inf", "-inf" or "nan" (in the free format with its sign position and trailing
// blank: "% inf ", "%-inf ", "% nan ").

namespace console {

namespace {

constexpr int kFreeDigits = 7;  // significant digits of the free format
constexpr int kFixedWidth = 8;  // "####.###"
constexpr int kFixedDecimals = 3;
constexpr int kExponentDigits = 4;  // significant digits of "##.###^^^^"

char digit_char(int digit) {
  return static_cast<char>('0' + digit);
}

// A minus for a value below zero; negative zero counts as zero.
bool is_negative(double value) {
  return value < 0;
}

// A text that does not fit where it is printed, after "%".
std::string marked_too_wide(std::string_view text) {
  std::string out(1, '%');
  out += text;
  return out;
}

const char* non_finite_mark(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

// "E+dd" or "E-dd"; a float's decimal exponent never needs more than two digits, a double's
// may need three.
void append_exponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) out += digit_char(magnitude / 100);
  out += digit_char(magnitude / 10 % 10);
  out += digit_char(magnitude % 10);
}

// The digits of the rounded value in plain decimal, without a 0 before the point.
void append_plain(std::string& out, const Decimal& d) {
  const int last_place = d.exponent - (d.count - 1);
  for (int place = d.exponent; place >= 0; --place) out += digit_char(d.digit_at(place));
  if (last_place < 0) {
    out += '.';
    for (int place = -1; place >= last_place; --place) out += digit_char(d.digit_at(place));
  }
}

// d.dddE+dd with the point only when there is more than one digit.
void append_scientific(std::string& out, const Decimal& d) {
  out += digit_char(d.digits[0]);
  if (d.count > 1) {
    out += '.';
    for (int i = 1; i < d.count; ++i) out += digit_char(d.digits[i]);
  }
  append_exponent(out, d.exponent);
}

// "####.###": [minus] integer digits (a 0 when there are none), the point, three decimals;
// right-aligned in 8 characters, or after "%" in full when longer.
std::string format_fixed(const Decimal& exact, bool negative) {
  const Decimal d = round_at_place(exact, -kFixedDecimals);
  std::string digits;
  if (negative) digits += '-';
  if (d.is_zero() || d.exponent < 0) {
    digits += '0';
  } else {
    for (int place = d.exponent; place >= 0; --place) digits += digit_char(d.digit_at(place));
  }
  digits += '.';
  for (int place = -1; place >= -kFixedDecimals; --place) digits += digit_char(d.digit_at(place));
  if (digits.size() > kFixedWidth) return marked_too_wide(digits);
  return std::string(kFixedWidth - digits.size(), ' ') + digits;
}

// "##.###^^^^": sign position, d.ddd, E, exponent sign, two digits; always 10 characters.
std::string format_exponential(const Decimal& exact, bool negative) {
  const Decimal d = round_significant(exact, kExponentDigits);
  std::string out(1, negative ? '-' : ' ');
  out += digit_char(d.digit_at(d.exponent));
  out += '.';
  for (int i = 1; i < kExponentDigits; ++i) out += digit_char(d.digit_at(d.exponent - i));
  append_exponent(out, d.is_zero() ? 0 : d.exponent);
  return out;
}

bool is_mask(std::string_view mask) {
  return mask == "####.###" || mask == "##.###^^^^" || mask == "  ##.###^^^^ ";
}

// A finite value, its digits and sign, through one of the masks of is_mask.
std::string format_masked(std::string_view mask, const Decimal& exact, bool negative) {
  if (mask == "####.###") return format_fixed(exact, negative);
  if (mask == "##.###^^^^") return format_exponential(exact, negative);
  std::string out(2, ' ');
  out += format_exponential(exact, negative);
  out += ' ';
  return out;
}

}  // namespace

std::string format_free(float value) {
  if (std::isnan(value)) return "% nan ";
  if (std::isinf(value)) return value < 0 ? "%-inf " : "% inf ";
  std::string out(1, is_negative(value) ? '-' : ' ');
  const Decimal d = round_significant(exact_decimal(value), kFreeDigits);
  if (d.is_zero()) return " 0 ";
  // With n digits and value = digits x 10^e (digits read as an n-digit integer).
  const int n = d.count;
  const int e = d.exponent - (n - 1);
  if (e > kFreeDigits || e < -kFreeDigits || e + n > kFreeDigits) {
    append_scientific(out, d);
  } else {
    append_plain(out, d);
  }
  out += ' ';
  return out;
}

std::string format_using(std::string_view mask, float value) {
  if (!is_mask(mask)) return marked_too_wide(format_free(value));
  if (!std::isfinite(value)) return marked_too_wide(non_finite_mark(value));
  return format_masked(mask, exact_decimal(value), is_negative(value));
}

std::string format_using_double(std::string_view mask, double value) {
  if (!is_mask(mask)) return marked_too_wide(format_free(static_cast<float>(value)));
  if (!std::isfinite(value)) return marked_too_wide(non_finite_mark(value));
  return format_masked(mask, leading_decimal(value), is_negative(value));
}

}  // namespace console
