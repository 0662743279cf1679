// The step-response page (the key T) at every point walked to along sweeps of the closed loops
// whose responses are known, each figure against an independent reference (testing/
// reference_step.h: the loop stepped in long double, its crossings bisected): the whole
// program runs from a script, the page's lines come from its transcript and its K line gives
// the point's gain back exactly. A figure the reference cannot confirm to every shown digit
// (too near a rounding boundary, a touching turning point) is skipped and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "polepath/dialogue/polepath.h"
#include "testing/reference_step.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using testing::ReferenceFigure;
using testing::ReferenceStatus;
using testing::ReferenceStep;
using Texts = std::vector<std::string>;

struct Sweep {
  const char* name;
  Texts n, d;  // ascending, as typed
  const char* from;
  const char* to;
};

// The page's lines as label (its first six columns) and value (after "= "), or the whole line.
using Page = std::vector<std::pair<std::string, std::string>>;

std::vector<Page> pages_of(const std::string& transcript) {
  std::vector<Page> pages;
  const std::string heading = "Step response\n", end = "S: save  any key: back";
  for (std::size_t at = transcript.find(heading); at != std::string::npos;
       at = transcript.find(heading, at)) {
    at += heading.size();
    Page page;
    while (at < transcript.size() && transcript.compare(at, end.size(), end) != 0) {
      const std::size_t eol = transcript.find('\n', at);
      const std::string line = transcript.substr(at, eol - at);
      if (line.size() > 9 && line.compare(6, 3, " = ") == 0) {
        std::string label = line.substr(0, 6);
        label.erase(label.find_last_not_of(' ') + 1);
        page.emplace_back(label, line.substr(9));
      } else {
        page.emplace_back(line, "");
      }
      at = eol + 1;
    }
    pages.push_back(page);
  }
  return pages;
}

std::string value_of(const Page& page, const std::string& label) {
  for (const auto& [l, v] : page) {
    if (l == label) return v;
  }
  return "(no line)";
}

bool has_line(const Page& page, const std::string& line) {
  return std::any_of(page.begin(), page.end(), [&](const auto& l) { return l.first == line; });
}

std::string in_e_format(long double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3LE", v);
  return std::string(v < 0 ? "" : " ") + text;
}

std::string in_percent(long double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%8.3Lf", v);
  return text;
}

// The figures confirmed and skipped along a sweep.
struct Tally {
  int confirmed = 0, skipped = 0;

  // The page's value against the reference's, where both ends of its error show the same.
  void check(const Page& page, const char* label, const ReferenceFigure& f, bool percent,
             bool signed_value = false) {
    const auto text = percent ? in_percent : in_e_format;
    const long double lo = signed_value ? f.value - f.error : std::max(0.0L, f.value - f.error);
    if (!f.known || text(lo) != text(f.value + f.error)) {
      ++skipped;
      return;
    }
    ++confirmed;
    EXPECT_EQ(value_of(page, label), text(f.value)) << label;
  }
  void dash(const Page& page, const char* label) {
    ++confirmed;
    EXPECT_EQ(value_of(page, label), "-") << label;
  }
};

void check_page(const Page& page, const ReferenceStep& r, Tally& tally) {
  switch (r.status) {
    case ReferenceStatus::kZeroOutput:
      EXPECT_TRUE(has_line(page, "y = 0 for all t"));
      return;
    case ReferenceStatus::kUnstable:
      EXPECT_EQ(value_of(page, "Final"), "none");
      EXPECT_TRUE(has_line(page, "unstable"));
      return;
    case ReferenceStatus::kUndecided:
      tally.skipped += 10;
      return;
    case ReferenceStatus::kFigures:
      break;
  }
  for (const auto& [label, value] : page) EXPECT_EQ(value.find("not decided"), std::string::npos);
  tally.check(page, "Final", r.final_figure, false, true);
  if (r.final_value == 0) {
    for (const char* label : {"Rise", "OS %", "US %", "Settle"}) tally.dash(page, label);
  } else {
    tally.check(page, "Rise", r.rise, false);
    tally.check(page, "OS %", r.overshoot, true);
    tally.check(page, "US %", r.undershoot, true);
    tally.check(page, "Settle", r.settle, false);
  }
  if (r.peak_at_infinity) {
    tally.dash(page, "PeakT");
  } else {
    tally.check(page, "PeakT", r.peak_t, false);
  }
  tally.check(page, "PeakY", r.peak_y, false);
  tally.check(page, "Tend", r.tend, false);
  tally.check(page, "Ymin", r.ymin, false, true);
  tally.check(page, "Ymax", r.ymax, false, true);
}

// The program run on the sweep, every point walked to and T pressed at each gain: its pages.
std::vector<Page> walked_pages(const Sweep& w) {
  const int order = static_cast<int>(std::max(w.n.size(), w.d.size())) - 1;
  Texts lines = {std::to_string(w.n.size() - 1), std::to_string(w.d.size() - 1)};
  lines.insert(lines.end(), w.n.begin(), w.n.end());
  lines.insert(lines.end(), w.d.begin(), w.d.end());
  for (const char* line : {"1", "n", w.from, w.to, "Step"}) lines.emplace_back(line);
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  // A sweep has 101 gains and at most 300 points; each point's page, then a step on.
  // The page depends on the point's gain alone: T at the first of each gain's points.
  for (int i = 0; i < std::min(101 * order, 300); ++i) {
    if (i % order == 0) script += "T ";
    script += "\x1b[C";
  }
  script += "\x1bn\n";
  ScriptedConsole sc(script);
  EXPECT_EQ(sc.run(polepath_main), 0) << sc.note();
  return pages_of(sc.transcript());
}

// The reference itself against closed forms, before it judges the page: a first-order loop,
// zeta 0.5 with wn 2, and a jump at t = 0 of equal degrees.
TEST(StepResponseReference, AgreesWithClosedForms) {
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  // Within 1e-12 (relative to the value, or to 1 below it), with an error bound under 1e-9.
  const auto near = [](const ReferenceFigure& f, long double v) {
    const long double size = std::max(1.0L, std::fabs(v));
    return f.known && std::fabs(f.value - v) <= 1e-12L * size && f.error < 1e-9L * size;
  };
  // 1/(s + 2): y = (1 - e^-2t)/2.
  const ReferenceStep first = testing::reference_step({"1"}, {"1", "1"}, 1);
  ASSERT_EQ(first.status, ReferenceStatus::kFigures);
  EXPECT_TRUE(near(first.final_figure, 0.5L));
  EXPECT_TRUE(near(first.rise, std::log(9.0L) / 2));
  EXPECT_TRUE(near(first.settle, std::log(50.0L) / 2));
  EXPECT_TRUE(first.peak_at_infinity);
  EXPECT_TRUE(near(first.overshoot, 0) && near(first.undershoot, 0));
  EXPECT_TRUE(near(first.tend, 5) && near(first.ymin, -0.051L) && near(first.ymax, 0.561L));
  // 4/(s^2 + 2s + 4): the peak at pi/sqrt 3, e^(-pi/sqrt 3) over.
  const ReferenceStep second = testing::reference_step({"1"}, {"0", "2", "1"}, 4);
  ASSERT_EQ(second.status, ReferenceStatus::kFigures);
  EXPECT_FALSE(second.peak_at_infinity);
  EXPECT_TRUE(near(second.peak_t, kPi / std::sqrt(3.0L)));
  EXPECT_TRUE(near(second.peak_y, 1 + std::exp(-kPi / std::sqrt(3.0L))));
  EXPECT_TRUE(near(second.overshoot, 100 * std::exp(-kPi / std::sqrt(3.0L))));
  // (s + 2)/(2s + 3): y = 2/3 - e^(-1.5t)/6 from 1/2 at 0+.
  const ReferenceStep jump = testing::reference_step({"2", "1"}, {"1", "1"}, 1);
  ASSERT_EQ(jump.status, ReferenceStatus::kFigures);
  EXPECT_TRUE(near(jump.rise, std::log(2.5L) / 1.5L));
  EXPECT_TRUE(near(jump.settle, std::log(12.5L) / 1.5L));
  // Unstable, and no output at all.
  EXPECT_EQ(testing::reference_step({"1"}, {"0", "2", "3", "1"}, 8).status,
            ReferenceStatus::kUnstable);
  EXPECT_EQ(testing::reference_step({"1"}, {"0", "1"}, 0).status, ReferenceStatus::kZeroOutput);
}

void PrintTo(const Sweep& w, std::ostream* out) {
  *out << w.name;
}

class StepResponseReference : public ::testing::TestWithParam<Sweep> {};

TEST_P(StepResponseReference, EveryFigureAtEveryGainWalkedTo) {
  const Sweep& w = GetParam();
  const std::vector<Page> pages = walked_pages(w);
  EXPECT_GE(pages.size(), 100u);
  Tally tally;
  std::map<float, ReferenceStep> references;
  for (const Page& page : pages) {
    const std::string gain = value_of(page, "K");
    SCOPED_TRACE("K = " + gain);
    const float k = std::strtof(gain.c_str(), nullptr);
    auto found = references.find(k);
    if (found == references.end()) {
      found = references.emplace(k, testing::reference_step(w.n, w.d, k)).first;
    }
    check_page(page, found->second, tally);
  }
  std::printf("%s: %d figures confirmed at %zu points, %d skipped\n", w.name, tally.confirmed,
              pages.size(), tally.skipped);
  // The reference decides nearly every figure: one that skipped most would test nothing.
  EXPECT_GT(tally.confirmed, 20 * tally.skipped);
}

const Sweep kSweeps[] = {
    {"FirstOrder", {"1"}, {"1", "1"}, "0", "10"},
    // 1/(s(s + 2)): overdamped below K = 1, underdamped past it.
    {"SecondOrder", {"1"}, {"0", "2", "1"}, "0", "20"},
    // About the breakaway gain K = 1, where the closed loop is (s + 1)^2, and at it.
    {"AboutARepeatedRoot", {"1"}, {"0", "2", "1"}, "0.5", "1.5"},
    {"AtARepeatedRoot", {"1"}, {"0", "2", "1"}, "1", "1"},
    // (8s^2 + 18s + 32)/(s^3 - 2s^2 - 4s - 8): unstable below K = 1/4.
    {"TheDocumentedExample", {"32", "18", "8"}, {"-8", "-4", "-2", "1"}, "0", "3"},
    // (1 - s)/(s^2 + 3s + 2): an undershoot; lightly damped towards K = 3, unstable past it.
    {"AZeroInTheRightHalfPlane", {"1", "-1"}, {"2", "3", "1"}, "0", "5"},
    // (s + 2)/(s + 1) and (2s + 1)/(s - 1): a jump at t = 0, in the second beyond the final
    // value (stable past K = 1).
    {"EqualDegrees", {"2", "1"}, {"1", "1"}, "0", "10"},
    {"EqualDegreesAJumpBeyondTheFinalValue", {"1", "2"}, {"1", "-1"}, "0", "10"},
    // s/(s^2 + 3s + 2): a final value of 0.
    {"NOfZeroIsZero", {"0", "1"}, {"2", "3", "1"}, "0", "10"},
    {"TypedDecimals", {"0.3"}, {"0.1", "1"}, "0", "10"},
};

INSTANTIATE_TEST_SUITE_P(Sweeps, StepResponseReference, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace polepath
