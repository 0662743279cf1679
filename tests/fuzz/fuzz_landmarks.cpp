// libFuzzer target: typed N(s) and D(s) (and a damping ratio) through the landmark computation
// of polepath's exact module. The input is lines: N and D as fuzz_lines.h reads them, then
// the ratio.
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
#include "tests/fuzz/fuzz_lines.h"

namespace {

constexpr std::chrono::milliseconds kBudget{20};

using fuzz::number_of;
using polepath::landmarks::LandmarkPage;
using polepath::landmarks::LineForm;
using polepath::landmarks::ShownValue;

void check(bool ok) {
  if (!ok) std::abort();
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
  const fuzz::TypedSystem typed = fuzz::typed_system(data, size);
  if (!typed.any) return 0;
  const int count_n = typed.count_n, count_d = typed.count_d;
  const std::vector<console::ExactNumber>& n = typed.n;
  const std::vector<console::ExactNumber>& d = typed.d;
  const std::vector<std::string_view>& lines = typed.lines;
  const size_t next = typed.next;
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
