// Shared by the fuzz targets of polepath's exact module: a typed N(s) and D(s) from the lines
// of a fuzzed input. The first line holds the number of coefficients of N and of D (0 to 15
// each), the next lines the coefficients from the constant terms up; a line "#DIGITS EXPONENT"
// is the exact number DIGITS x 10^EXPONENT as it is, so that values beyond the float range
// (1E+300), which the console refuses, are reached too. The lines after them are the target's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "console/typed_input.h"

namespace fuzz {

// "#DIGITS EXPONENT": up to 40 digits, the exponent within +-600.
inline console::ExactNumber raw_number(std::string_view line) {
  console::ExactNumber x;
  size_t i = 1;
  if (i < line.size() && line[i] == '-') {
    x.negative = true;
    ++i;
  }
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && x.digits.size() < 40) {
    if (!(x.digits.empty() && line[i] == '0')) x.digits += line[i];
    ++i;
  }
  long exponent = 0;
  bool minus = false;
  for (; i < line.size() && (line[i] == ' ' || line[i] == '-'); ++i)
    minus = minus || line[i] == '-';
  while (i < line.size() && line[i] >= '0' && line[i] <= '9' && exponent < 600) {
    exponent = exponent * 10 + (line[i++] - '0');
  }
  x.exponent = minus ? -exponent : exponent;
  while (!x.digits.empty() && x.digits.back() == '0') {
    x.digits.pop_back();
    x.exponent++;
  }
  if (x.digits.empty()) x = {};
  return x;
}

inline console::ExactNumber number_of(std::string_view line) {
  if (!line.empty() && line[0] == '#') return raw_number(line);
  const console::TypedNumber typed = console::parse_typed_number(line);
  return typed.status == console::TypedNumber::kOk ? typed.exact : console::ExactNumber{};
}

struct TypedSystem {
  bool any = false;  // the input has a first line
  int count_n = 0, count_d = 0;
  std::vector<console::ExactNumber> n, d;
  std::vector<std::string_view> lines;  // up to 40
  std::size_t next = 0;                 // the first line after the coefficients
};

inline TypedSystem typed_system(const std::uint8_t* data, std::size_t size) {
  TypedSystem s;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && s.lines.size() < 40) {
    const size_t end = text.find('\n');
    s.lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (s.lines.empty()) return s;
  s.any = true;
  for (char c : s.lines[0]) {
    if (c >= '0' && c <= '9') s.count_d = s.count_d * 10 + (c - '0');
    if (c == ' ' && s.count_n == 0) std::swap(s.count_n, s.count_d);
    if (s.count_d > 15) s.count_d = 15;
  }
  s.next = 1;
  for (int i = 0; i < s.count_n; ++i)
    s.n.push_back(s.next < s.lines.size() ? number_of(s.lines[s.next++]) : console::ExactNumber{});
  for (int i = 0; i < s.count_d; ++i)
    s.d.push_back(s.next < s.lines.size() ? number_of(s.lines[s.next++]) : console::ExactNumber{});
  return s;
}

}  // namespace fuzz
