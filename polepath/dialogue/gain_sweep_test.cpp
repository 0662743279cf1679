#include "polepath/dialogue/gain_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/lane_kernel.h"
#include "polepath/search/root_search.h"
#include "testing/allocation_counter.h"
#include "testing/every_instruction_set.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/scripted_console.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using testing::with_transfer_function;

const std::vector<float> kOne = {1};
const std::vector<float> kQuartic = {24, 50, 35, 10, 1};  // (s + 1)(s + 2)(s + 3)(s + 4)

const PolySolver& solver() {
  static const PolySolver solver{kMaxOrder};
  return solver;
}

// A sweep from initial to final in steps of (final - initial) / 100, in lanes; the program's
// status.
int sweep(PolepathState& state, ScriptedConsole& sc, float initial, float final) {
  SweepSearches searches;
  return sc.run([&](console::Console& console) {
    sweep_gains(state, searches, solver(), console, initial, final,
                gain_step(console, initial, final));
  });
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
  ASSERT_EQ(sweep(state, sc, c.initial, c.final), 0);

  EXPECT_EQ(sc.transcript(), "");
  EXPECT_EQ(state.point_count, c.points);
  const float step = (c.final - c.initial) / 100;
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
        SweepCase{"ZeroToTenCubic", testing::typical_cubic(), 0, 10, 300, 100},
        // With four roots per gain the 301st point is the first root of the 76th gain.
        SweepCase{"ZeroToTenQuartic", kQuartic, 0, 10, 301, 76},
        // K is a little below 1 at the 101st gain, whose first root is the 301st point.
        SweepCase{"ZeroToOneCubic", testing::typical_cubic(), 0, 1, 301, 101},
        SweepCase{"Downward", testing::typical_cubic(), 10, 0, 300, 100},
        // A zero step repeats the one gain until the 301st point.
        SweepCase{"ZeroStep", testing::typical_cubic(), 5, 5, 301, 101}),
    [](const auto& info) { return info.param.name; });

TEST(GainSweep, PointsAreTheRootsInTheOrderFound) {
  PolepathState state = with_transfer_function(kOne, testing::typical_cubic());
  ScriptedConsole sc("");
  sweep(state, sc, 0, 10);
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
  sweep(state, sc, 0, 1);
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
  sweep(state, sc, 1, 1);
  EXPECT_EQ(state.point_count, 0);
  std::string expected;
  for (int gain = 1; gain <= kMaxGains; ++gain) expected += "NO SOLUTION AFTER 500 ITERATIONS\n";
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
  PolepathState state = with_transfer_function(kOne, testing::typical_cubic());
  ScriptedConsole sc("");
  sweep(state, sc, 0, 10);
  ASSERT_EQ(state.point_count, 300);
  const auto points = state.LocusPoints;
  for (int p = 1; p <= 300; p += 3) {
    build_char_poly(state, points[p].k);
    const SearchResult found = search_roots(state.n, state.CharPoly);
    ASSERT_EQ(found.roots_found, 3);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(points[p + i - 1].x), std::bit_cast<uint32_t>(found.re[i]));
      EXPECT_EQ(std::bit_cast<uint32_t>(points[p + i - 1].y), std::bit_cast<uint32_t>(found.im[i]));
    }
  }
}

// Sweeps whose points are all true roots of their gains, within 1E-03 relative: W3, which
// falls back at every gain, and 1/s^2 from 0 to 1E-09, whose roots are tiny.
TEST(GainSweep, EveryPointIsATrueRootOfItsGain) {
  struct TrueSweep {
    std::string name;
    testing::Workload w;
    int points;  // at least
    std::vector<testing::Complex> (*truth)(const testing::Workload& w, float K);
  };
  const std::vector<TrueSweep> sweeps = {
      {"W3", testing::w3(), 301,
       [](const testing::Workload& w, float K) {
         return testing::reference_roots(testing::at_gain(w, K));
       }},
      {"OneOverSSquared",
       {{1}, {0, 0, 1}, 0, 1e-9f},
       200,
       [](const testing::Workload&, float K) {
         const long double root = std::sqrt(static_cast<long double>(K));
         return std::vector<testing::Complex>{{0, -root}, {0, root}};
       }},
  };
  for (const TrueSweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    PolepathState state = with_transfer_function(s.w.cn, s.w.cd);
    ScriptedConsole sc("");
    sweep(state, sc, s.w.initial, s.w.final);
    EXPECT_EQ(sc.transcript(), "");
    ASSERT_GE(state.point_count, s.points);
    std::vector<testing::Complex> truth;
    for (int p = 1; p <= std::min(state.point_count, kShownPoints); ++p) {
      const viewer::PlotPoint& point = state.LocusPoints[p];
      if (p == 1 || point.k != state.LocusPoints[p - 1].k) {
        truth = s.truth(s.w, point.k);
        ASSERT_EQ(truth.size(), static_cast<size_t>(state.n)) << "K = " << point.k;
      }
      EXPECT_LE(testing::relative_error(point.x, point.y, truth), 1e-3L)
          << "point " << p << " at K = " << point.k;
    }
  }
}

TEST(GainSweep, AllocatesNothingWhereItIsCertifiedAndWhereItIsNot) {
  struct Allocations {
    std::string name;
    PolepathState state;
    float initial, final;
  };
  // The second sweep replaces the search's result at every gain. The third is typed in
  // decimals (D(s) = s^3 + 3.3 s^2 + 2.7 s + 0.1, N(s) = 0.5 s + 1.25: no double holds 3.3, 2.7
  // or 0.1) and certified at every gain.
  std::vector<Allocations> sweeps;
  sweeps.push_back({"Cubic", with_transfer_function({5, 2, 1}, testing::typical_cubic()), 0, 99});
  sweeps.push_back(
      {"FourteenFactors", with_transfer_function({5, 2, 1}, testing::fourteen_factors()), 0, 99});
  sweeps.push_back({"TypedDecimals",
                    testing::typed_state({"1.25", "0.5"}, {"0.1", "2.7", "3.3", "1"}, "0"), 0, 10});
  lane_count();  // the lanes' module is loaded once in a run, before the first sweep's lanes
  for (Allocations& s : sweeps) {
    SCOPED_TRACE(s.name);
    SweepSearches searches;
    ScriptedConsole sc("");
    long during = -1;
    sc.run([&](console::Console& console) {
      const long before = ::allocation_count();
      sweep_gains(s.state, searches, solver(), console, s.initial, s.final,
                  (s.final - s.initial) / 100);
      during = ::allocation_count() - before;
    });
    EXPECT_EQ(sc.transcript(), "");
    EXPECT_GE(s.state.point_count, 300);
    EXPECT_EQ(during, 0);
  }
  EXPECT_EQ(sweeps[2].state.point_count, 300);
  EXPECT_EQ(sweeps[2].state.root_source, RootSource::kSearch);
}

struct Swept {
  std::string transcript;
  int status;
  int points;
  std::array<viewer::PlotPoint, kLocusEntries> locus;
  int gains_started;
};

Swept swept(const testing::Workload& w, SweepSearches searches) {
  PolepathState state = with_transfer_function(w.cn, w.cd);
  ScriptedConsole sc("\n");
  const int status = sc.run([&](console::Console& console) {
    sweep_gains(state, searches, solver(), console, w.initial, w.final,
                gain_step(console, w.initial, w.final));
  });
  return {sc.transcript(), status, state.point_count, state.LocusPoints, searches.gains_started()};
}

TEST(GainSweep, SweepsInLanesPrintAndStopAsWithOneSearchAfterTheOther) {
  struct LaneSweep {
    std::string name;
    testing::Workload w;
  };
  const std::vector<LaneSweep> cases = {
      {"FourteenFactors", testing::w3()},
      {"EightFactors", testing::w2()},
      // Every gain fails: 301 failure lines.
      {"NoGainSucceeds", {{2, -1}, {1, 1}, 1, 1}},
      // The root 1000(K - 1) leaves the float range after 35 gains: a fatal Overflow.
      {"OverflowAfterSomeGains", {{-1}, {1, 1e-3f}, 0, 1e36f}},
      {"StuckOnAPoint", testing::stuck_on_a_point()},
      // (1 + K)s^2: every search ends at once with two zero roots, no lane ever busy.
      {"EveryRootIsZero", {{0, 0, 1}, {0, 0, 1}, 0, 10}},
  };
  for (const LaneSweep& s : cases) {
    SCOPED_TRACE(s.name);
    const Swept alone = swept(s.w, SweepSearches(SweepSearches::kOneAfterTheOther));
    testing::on_every_instruction_set([&](const LaneKernel& kernel) {
      const Swept lanes = swept(s.w, SweepSearches(kernel));
      EXPECT_EQ(lanes.transcript, alone.transcript);
      EXPECT_EQ(lanes.status, alone.status);
      ASSERT_EQ(lanes.points, alone.points);
      for (int p = 1; p <= alone.points; ++p) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes.locus[p].x),
                  std::bit_cast<std::uint32_t>(alone.locus[p].x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes.locus[p].y),
                  std::bit_cast<std::uint32_t>(alone.locus[p].y));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes.locus[p].k),
                  std::bit_cast<std::uint32_t>(alone.locus[p].k));
      }
      // No gain is searched that the sweep does not reach.
      if (alone.points > 0 && alone.status == 0) {
        GainTable gains;
        const int count =
            sweep_gain_list(s.w.initial, s.w.final, (s.w.final - s.w.initial) / 100, gains);
        int reached = 0;
        for (int g = 0; g < count; ++g) {
          ++reached;
          if (gains[g] == alone.locus[alone.points].k) break;
        }
        EXPECT_LE(lanes.gains_started, reached);
      }
    });
  }
}

}  // namespace
}  // namespace polepath
