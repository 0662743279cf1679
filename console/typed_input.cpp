#include "console/typed_input.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace console {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The parts of a number line once its blanks are gone: [sign] int [. frac] [letter [sign] exp].
struct NumberText {
  std::string text;  // the line without blanks, the exponent letter turned into 'e'
  bool negative = false;
  std::size_t mantissa_begin = 0, point = 0, mantissa_end = 0;  // point == integer digits' end
  std::int64_t exponent = 0;  // saturated: far beyond any float, never wrapping
};

// Scans `n.text`; false when it is not exactly one number.
bool scan_number(NumberText& n) {
  const std::string& s = n.text;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n.negative = s[i++] == '-';
  n.mantissa_begin = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  n.point = i;
  std::size_t digit_count = i - n.mantissa_begin;
  if (i < s.size() && s[i] == '.') {
    ++i;
    const std::size_t frac_begin = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    digit_count += i - frac_begin;
  }
  n.mantissa_end = i;
  if (digit_count == 0) return false;
  if (i < s.size() && is_exponent_letter(s[i])) {
    n.text[i++] = 'e';
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
    const std::size_t exp_begin = i;
    constexpr std::int64_t kExponentCap = 1'000'000'000;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      if (n.exponent < kExponentCap) n.exponent = n.exponent * 10 + (s[i] - '0');
    }
    if (i == exp_begin) return false;
    if (exponent_negative) n.exponent = -n.exponent;
  }
  return i == s.size();
}

// The decimal order of magnitude of the mantissa times 10^exponent: the value lies in
// [10^(m-1), 10^m); zero counts as below everything. Asked only for a value out of the float
// range, where it tells overflow (m > 0) from underflow (m <= 0) with a wide margin either side.
std::int64_t order_of_magnitude(const NumberText& n) {
  const std::string& s = n.text;
  std::size_t i = n.mantissa_begin;
  while (i < n.mantissa_end && (s[i] == '0' || s[i] == '.')) ++i;
  if (i == n.mantissa_end) return std::numeric_limits<std::int64_t>::min();
  const std::int64_t lead = i < n.point ? static_cast<std::int64_t>(n.point - i)
                                        : -static_cast<std::int64_t>(i - n.point - 1);
  return lead + n.exponent;
}

// The exact value of the scanned text: its mantissa digits without the point and without
// leading or trailing zeros, the exponent moved to match. A value outside the exactly taken
// exponents is left for the float to give (zero: the caller refuses an overflow).
ExactNumber exact_number(const NumberText& n) {
  ExactNumber exact;
  const std::string& s = n.text;
  std::int64_t exponent = n.exponent;
  for (std::size_t i = n.mantissa_begin; i < n.mantissa_end; ++i) {
    if (s[i] == '.') continue;
    if (i > n.point) --exponent;  // a digit after the point
    if (exact.digits.empty() && s[i] == '0') continue;
    exact.digits += s[i];
  }
  while (!exact.digits.empty() && exact.digits.back() == '0') {
    exact.digits.pop_back();
    ++exponent;
  }
  if (exact.digits.empty()) return {};
  // The value lies in [10^(magnitude-1), 10^magnitude).
  const std::int64_t magnitude = exponent + static_cast<std::int64_t>(exact.digits.size());
  if (magnitude - 1 < -kExactExponentLimit || magnitude - 1 >= kExactExponentLimit) return {};
  exact.negative = n.negative;
  exact.exponent = exponent;
  return exact;
}

}  // namespace

TypedNumber parse_typed_number(std::string_view line) {
  NumberText n;
  n.text.reserve(line.size());
  for (char c : line) {
    if (!is_blank(c)) n.text += c;
  }
  if (n.text.empty()) return {TypedNumber::kOk, 0, {}};
  if (!scan_number(n)) return {TypedNumber::kRedo, 0, {}};

  // from_chars rounds the decimal text to the nearest float, in any locale.
  float magnitude = 0;
  const char* first = n.text.data() + n.mantissa_begin;
  const char* last = n.text.data() + n.text.size();
  const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    if (order_of_magnitude(n) > 0) return {TypedNumber::kOverflow, 0, {}};
    magnitude = 0;  // too small to hold
  } else if (result.ec != std::errc() || result.ptr != last) {
    return {TypedNumber::kRedo, 0, {}};
  }
  // Any zero reads as plain 0, also "-0" and a negative value too small to hold.
  const float value = magnitude == 0 ? 0.0f : n.negative ? -magnitude : magnitude;
  return {TypedNumber::kOk, value, exact_number(n)};
}

TypedText parse_typed_text(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && is_blank(line[begin])) ++begin;
  std::size_t end = line.size();

  if (begin < line.size() && line[begin] == '"') {
    const std::size_t close = line.find('"', begin + 1);
    if (close != std::string_view::npos) {
      for (std::size_t i = close + 1; i < line.size(); ++i) {
        if (!is_blank(line[i])) return {TypedText::kRedo, {}};
      }
      return {TypedText::kOk, std::string(line.substr(begin + 1, close - begin - 1))};
    }
    // No closing quote: the text runs to the end of the line, trailing blanks and tabs dropped
    // as in an unquoted line; a comma is kept.
    while (end > begin + 1 && is_blank(line[end - 1])) --end;
    return {TypedText::kOk, std::string(line.substr(begin + 1, end - begin - 1))};
  }

  while (end > begin && is_blank(line[end - 1])) --end;
  const std::string_view text = line.substr(begin, end - begin);
  if (text.find(',') != std::string_view::npos) return {TypedText::kRedo, {}};
  return {TypedText::kOk, std::string(text)};
}

}  // namespace console
