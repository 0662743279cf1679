// libFuzzer target: typed N(s) and D(s) (and a damping ratio) through the landmark computation
// of polepath's exact module. The input is lines: the first holds the number of coefficients
// of N and of D (0 to 15 each) and the rest the coefficients from the constant terms up, then
// the ratio; a line "#DIGITS EXPONENT" is the exact number DIGITS x 10^EXPONENT as it is, so
// that values beyond the float range (1E+300), which the console refuses, are reached too.
// Aborts when a page breaks its own rules: a value not of four digits, lines out of order, an
// angle out of its range, a line too long for the screen's text. Each page has a budget of
// kBudget, far below the program's 2 s: most pages are done in a few milliseconds, and one
// that is not says `not decided` soon, so that many inputs run each second.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/typed_input.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/landmarks/landmark_lines.h"

namespace {

constexpr std::chrono::milliseconds kBudget{20};

using polepath::landmarks::LandmarkPage;
using polepath::landmarks::LineForm;
using polepath::landmarks::ShownValue;

void check(bool ok) {
  if (!ok) std::abort();
}

// "#DIGITS EXPONENT": up to 40 digits, the exponent within +-600.
console::ExactNumber raw_number(std::string_view line) {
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

console::ExactNumber number_of(std::string_view line) {
  if (!line.empty() && line[0] == '#') return raw_number(line);
  const console::TypedNumber typed = console::parse_typed_number(line);
  return typed.status == console::TypedNumber::kOk ? typed.exact : console::ExactNumber{};
}

void check_value(const ShownValue& v) {
  if (v.digits == 0) {
    check(!v.negative && v.exponent == 0);
  } else {
    check(v.digits >= 1000 && v.digits <= 9999);
  }
}

void check_page(const LandmarkPage& page) {
  check(page.count >= 0 && page.count <= static_cast<int>(page.lines.size()));
  for (int i = 0; i < page.count; ++i) {
    const auto& l = page.lines[i];
    if (i > 0) check(page.lines[i - 1].kind <= l.kind);
    if (l.form != LineForm::kValues) continue;
    for (const ShownValue* v : {&l.x, &l.y, &l.k, &l.low, &l.high}) check_value(*v);
    check(l.angle.thousandths <= 360000);
    check(polepath::landmarks::landmark_line(l).length < 100);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> lines;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && lines.size() < 40) {
    const size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (lines.empty()) return 0;
  int count_n = 0, count_d = 0;
  for (char c : lines[0]) {
    if (c >= '0' && c <= '9') count_d = count_d * 10 + (c - '0');
    if (c == ' ' && count_n == 0) std::swap(count_n, count_d);
    if (count_d > 15) count_d = 15;
  }
  std::vector<console::ExactNumber> n, d;
  size_t next = 1;
  for (int i = 0; i < count_n; ++i)
    n.push_back(next < lines.size() ? number_of(lines[next++]) : console::ExactNumber{});
  for (int i = 0; i < count_d; ++i)
    d.push_back(next < lines.size() ? number_of(lines[next++]) : console::ExactNumber{});
  const console::ExactNumber zeta =
      next < lines.size() ? number_of(lines[next]) : console::ExactNumber{};

  const auto& table = polepath::exact_functions().landmarks;
  const auto deadline = polepath::ExactClock::now() + kBudget;
  LandmarkPage page;
  table.landmark_page(n.data(), count_n, d.data(), count_d, deadline, page);
  check_page(page);
  polepath::landmarks::DampingPage damping;
  table.damping_points(n.data(), count_n, d.data(), count_d, zeta,
                       polepath::ExactClock::now() + kBudget, damping);
  check(damping.count >= 0 && damping.count <= static_cast<int>(damping.points.size()));
  for (int i = 0; i < damping.count; ++i) {
    if (!damping.points[i].decided) continue;
    for (const ShownValue* v :
         {&damping.points[i].x, &damping.points[i].y, &damping.points[i].k, &damping.points[i].w}) {
      check_value(*v);
    }
    check(!damping.points[i].w.negative && damping.points[i].w.digits != 0);
  }
  return 0;
}
