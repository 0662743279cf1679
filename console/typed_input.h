// The reading of typed answer lines, as pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The exact value of a typed number: -1 to the power `negative`, times the decimal integer
// `digits`, times 10 to the power `exponent`. The digits have no leading and no trailing
// zeros, so every value has one form; zero has no digits and is never negative.
struct ExactNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;

  bool is_zero() const { return digits.empty(); }
  bool operator==(const ExactNumber&) const = default;
};

// The widest decimal exponents taken exactly: a typed value of magnitude below 1E-400 or from
// 1E+400 on is what its float is (0, or refused as kOverflow).
inline constexpr std::int64_t kExactExponentLimit = 400;

struct TypedNumber {
  enum Status { kOk, kRedo, kOverflow } status;
  float value = 0;
  // The value of the text itself (0.1 is 1/10), beside its nearest float; set with kOk.
  ExactNumber exact;
};

// One number: sign, digits, point, exponent with E, e, D or d; blanks and tabs anywhere are
// ignored; an empty line is 0. The decimal text goes straight to the nearest float; beyond
// the largest float is kOverflow; too small to hold reads as 0. Anything else is kRedo.
TypedNumber parse_typed_number(std::string_view line);

struct TypedText {
  enum Status { kOk, kRedo } status;
  std::string text;
};

// A text answer: leading and trailing blanks and tabs dropped; a line that starts with a
// double quote runs to the closing quote (commas and blanks kept), with only blanks allowed
// after it; unquoted, a comma is kRedo and a quote is an ordinary character.
TypedText parse_typed_text(std::string_view line);

}  // namespace console
