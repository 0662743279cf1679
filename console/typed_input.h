// The reading of typed answer lines, as pure functions.
#pragma once

#include <string>
#include <string_view>

namespace console {

struct TypedNumber {
  enum Status { kOk, kRedo, kOverflow } status;
  float value = 0;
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
