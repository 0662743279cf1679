#include "polepath/dialogue/gain_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/lane_kernel.h"
#include "testing/allocation_counter.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using testing::with_transfer_function;

const std::vector<float> kOne = {1};
const std::vector<float> kCubic = {0, 2, 3, 1};           // s(s + 1)(s + 2)
const std::vector<float> kQuartic = {24, 50, 35, 10, 1};  // (s + 1)(s + 2)(s + 3)(s + 4)

// (s + 0.5)(s + 1)...(s + 7): 14 factors, the search fails or is inaccurate at every gain.
std::vector<float> fourteen_factors() {
  std::vector<double> roots;
  for (int i = 1; i <= 14; ++i) roots.push_back(0.5 * i);
  return testing::from_roots(roots);
}

// The gain after `gains` steps, the running sum rounded to float after each addition.
float running_gain(float initial, float step, int gains) {
  float K = initial;
  for (int i = 0; i < gains; ++i) K = K + step;
  return K;
}

struct SweepCase {
  std::string name;
  std::vector<float> cd;
  float initial, final;
  int points;     // points written
  int last_gain;  // 1-based number of the gain of the last point written
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.name;
}

class SweepsTheRange : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepsTheRange, WritesTheRootsOfEachGain) {
  const SweepCase& c = GetParam();
  PolepathState state = with_transfer_function(kOne, c.cd);
  state.LocusPoints[c.points + 1] = {123, 456, 789};
  ScriptedConsole sc("");
  float step = 0;
  const int status = sc.run([&](console::Console& console) {
    step = gain_step(console, c.initial, c.final);
    sweep_gains(state, console, c.initial, c.final, step);
  });

  ASSERT_EQ(status, 0);
  EXPECT_EQ(sc.transcript(), "");
  EXPECT_EQ(state.point_count, c.points);
  const int n = state.n;
  for (int p = 1; p <= state.point_count; ++p) {
    const int gain = (p - 1) / n;  // gains taken before this point's gain
    ASSERT_EQ(state.LocusPoints[p].k, running_gain(c.initial, step, gain)) << "point " << p;
  }
  EXPECT_EQ((state.point_count - 1) / n + 1, c.last_gain);
  EXPECT_EQ(state.LocusPoints[c.points + 1].k, 789.0f);  // nothing written beyond
}

INSTANTIATE_TEST_SUITE_P(
    GainSweep, SweepsTheRange,
    ::testing::Values(
        // K is a little above 10 after the 100th gain: 100 gains of 3 roots fill 300 points.
        SweepCase{"ZeroToTenCubic", kCubic, 0, 10, 300, 100},
        // With four roots per gain the 301st point is the first root of the 76th gain.
        SweepCase{"ZeroToTenQuartic", kQuartic, 0, 10, 301, 76},
        // K is a little below 1 at the 101st gain, whose first root is the 301st point.
        SweepCase{"ZeroToOneCubic", kCubic, 0, 1, 301, 101},
        SweepCase{"Downward", kCubic, 10, 0, 300, 100},
        // A zero step repeats the one gain until the 301st point.
        SweepCase{"ZeroStep", kCubic, 5, 5, 301, 101}),
    [](const auto& info) { return info.param.name; });

TEST(GainSweep, PointsAreTheRootsInTheOrderFound) {
  PolepathState state = with_transfer_function(kOne, kCubic);
  ScriptedConsole sc("");
  sc.run([&](console::Console& console) { sweep_gains(state, console, 0, 10, 0.1f); });
  // At K = 0: the zero root first, then -1 and -2.
  EXPECT_EQ(state.LocusPoints[1].x, 0.0f);
  EXPECT_EQ(state.LocusPoints[2].x, -1.0f);
  EXPECT_EQ(state.LocusPoints[3].x, -2.0f);
  // At the last gain (K near 9.9) the real root beyond -3 is found first, then the pair in
  // the right half-plane as found and its conjugate.
  EXPECT_EQ(state.LocusPoints[298].y, 0.0f);
  EXPECT_LT(state.LocusPoints[298].x, -3);
  EXPECT_LT(state.LocusPoints[299].y, 0);
  EXPECT_GT(state.LocusPoints[299].x, 0);
  EXPECT_EQ(state.LocusPoints[300].y, -state.LocusPoints[299].y);
  EXPECT_EQ(state.LocusPoints[300].x, state.LocusPoints[299].x);
}

TEST(GainSweep, AGainWithZeroLeadingCoefficientsAddsOnlyItsFiniteRoots) {
  // N(s) of order 5 over D(s) = (s + 1)(s + 2): at K = 0 the search fails after -1 and -2, and
  // the three roots at infinity are not stored; the other gains have five roots each.
  PolepathState state = with_transfer_function({1, 0, 0, 0, 0, 1}, {2, 3, 1});
  ScriptedConsole sc("");
  sc.run([&](console::Console& console) { sweep_gains(state, console, 0, 1, 0.01f); });
  EXPECT_EQ(sc.transcript(), "");
  EXPECT_EQ(state.LocusPoints[1].x, -2.0f);
  EXPECT_EQ(state.LocusPoints[2].x, -1.0f);
  EXPECT_EQ(state.LocusPoints[2].k, 0.0f);
  EXPECT_EQ(state.LocusPoints[3].k, 0.01f);
  EXPECT_EQ(state.point_count, 301);
}

TEST(GainSweep, AZeroStepWhoseSearchesAllFailEnds) {
  // (s + 1) + K(2 - s) at K = 1 is the constant 3 with degree 1: no search can succeed.
  PolepathState state = with_transfer_function({2, -1}, {1, 1});
  ScriptedConsole sc("");
  sc.run([&](console::Console& console) { sweep_gains(state, console, 1, 1, 0); });
  EXPECT_EQ(state.point_count, 0);
  std::string expected;
  for (int gain = 1; gain <= 301; ++gain) expected += "NO SOLUTION AFTER 500 ITERATIONS\n";
  EXPECT_EQ(sc.transcript(), expected);
}

TEST(GainSweep, AStepBeyondTheFloatRangeIsAFatalOverflow) {
  ScriptedConsole sc("\n");
  const int status = sc.run([&](console::Console& console) { gain_step(console, -3e38f, 3e38f); });
  EXPECT_EQ(status, 1);
  EXPECT_NE(sc.transcript().find("Overflow"), std::string::npos);
}

TEST(GainSweep, TheCertifiedSweepIsTheSearchBitForBit) {
  // The typical road's sweep from 0 to 10: every gain's search is certified and kept.
  PolepathState state = with_transfer_function(kOne, kCubic);
  ScriptedConsole sc("");
  sc.run([&](console::Console& console) { sweep_gains(state, console, 0, 10, 0.1f); });
  ASSERT_EQ(state.point_count, 300);
  const auto points = state.LocusPoints;
  for (int p = 1; p <= 300; p += 3) {
    build_char_poly(state, points[p].k);
    search_roots(state);
    ASSERT_EQ(state.roots_found, 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(points[p + i - 1].x),
                std::bit_cast<uint32_t>(state.RootRe[i]));
      EXPECT_EQ(std::bit_cast<uint32_t>(points[p + i - 1].y),
                std::bit_cast<uint32_t>(state.RootIm[i]));
    }
  }
}

TEST(GainSweep, EveryPointOfAnUncertifiedSweepIsATrueRoot) {
  PolepathState state = with_transfer_function(kOne, fourteen_factors());
  ScriptedConsole sc("");
  sc.run([&](console::Console& console) { sweep_gains(state, console, 0, 1000, 10); });
  EXPECT_EQ(sc.transcript(), "");
  ASSERT_EQ(state.point_count, 301);
  std::vector<testing::Complex> truth;
  for (int p = 1; p <= state.point_count; ++p) {
    const float K = state.LocusPoints[p].k;
    if (p == 1 || K != state.LocusPoints[p - 1].k) {
      build_char_poly(state, K);
      truth = testing::reference_roots({state.CharPoly.begin() + 1, state.CharPoly.begin() + 16});
      ASSERT_EQ(truth.size(), 14u) << "K = " << K;
    }
    EXPECT_LE(testing::relative_miss(state.LocusPoints[p].x, state.LocusPoints[p].y, truth), 1e-3L)
        << "point " << p << " at K = " << K;
  }
}

TEST(GainSweep, AllocatesNothing) {
  // The second sweep replaces the search's result at every gain.
  const std::vector<std::vector<float>> denominators = {kCubic, fourteen_factors()};
  for (const auto& cd : denominators) {
    PolepathState state = with_transfer_function({5, 2, 1}, cd);
    ScriptedConsole sc("");
    long during = -1;
    lane_count();  // the lanes' module is loaded once in a run, before the first sweep's lanes
    sc.run([&](console::Console& console) {
      const long before = ::allocation_count();
      sweep_gains(state, console, 0, 99, 1);
      during = ::allocation_count() - before;
    });
    EXPECT_GE(state.point_count, 300);
    EXPECT_EQ(during, 0) << "n = " << state.n;
  }
}

}  // namespace
}  // namespace polepath
