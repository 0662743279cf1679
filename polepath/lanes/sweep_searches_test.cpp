#include "polepath/lanes/sweep_searches.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/lane_kernel.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/reference_search.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;

// Runs `body` once with each instruction set of the lanes that this processor has.
void on_every_instruction_set(const std::function<void()>& body) {
  const std::int64_t targets = lane_targets();
  ASSERT_NE(targets, 0);
  for (std::int64_t rest = targets; rest != 0; rest &= rest - 1) {
    hwy::SetSupportedTargetsForTest(rest & -rest);
    SCOPED_TRACE(lane_target_name());
    body();
  }
  hwy::SetSupportedTargetsForTest(0);
}

struct SearchCase {
  std::string name;
  std::vector<float> cn, cd;  // from the constant terms up
  std::vector<float> gains;
};

using testing::with_transfer_function;

std::vector<float> sweep_gains_of(float initial, float final) {
  const float step = (final - initial) / 100;
  std::vector<float> gains;
  for (float K = initial; K <= final && gains.size() < 301; K = K + step) gains.push_back(K);
  return gains;
}

std::vector<float> fourteen_factors() {
  std::vector<double> roots;
  for (int i = 1; i <= 14; ++i) roots.push_back(0.5 * i);
  return testing::from_roots(roots);
}

// The three loci of the benchmark, a start that stays on a point which is not a root, starts
// that circle through 2, 4 and 12 states (some with a subnormal imaginary part), and polishing
// passes that repeat after 80 and 28 steps.
std::vector<SearchCase> fixed_cases() {
  return {
      {"TypicalCubic", {1}, {0, 2, 3, 1}, sweep_gains_of(0, 10)},
      {"EightFactors",
       {5, 2, 1},
       testing::from_roots({1, 2, 3, 4, 5, 6, 7, 8}),
       sweep_gains_of(0, 100)},
      {"FourteenFactors", {1}, fourteen_factors(), sweep_gains_of(0, 1000)},
      {"StuckOnAPoint", {1}, {70000, 1, 1}, {0, 1, 1000, -5000}},
      {"CirclesThroughTwo", {1}, {-2, -2, 0, 1}, {0}},
      {"CirclesThroughTwoNearZero", {1}, {3, -3, 0, 0, 1}, {0}},
      {"CirclesThroughFour", {1}, {-3, 4, -1, -4, 1}, {0}},
      {"CirclesThroughTwelve", {1}, {-4, -3, 0, 3, 1}, {0}},
      {"PolishRepeats", {5, 2, 1}, testing::from_roots({1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 4}},
  };
}

// Degrees 1 to 14, from roots or from coefficients of any size (zeros among them), gains of
// either sign from 1E-06 to 1E+06.
std::vector<SearchCase> random_cases() {
  std::mt19937 rng(19);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  const auto coefficient = [&] {
    if (rng() % 8 == 0) return 0.0f;
    return static_cast<float>((rng() % 2 ? 1 : -1) * std::pow(10.0, uniform(-3, 3)));
  };
  std::vector<SearchCase> cases;
  for (int c = 0; c < 60; ++c) {
    const int n = 1 + c % 14;
    SearchCase sc{"Random" + std::to_string(c), {}, {}, {0}};
    if (c % 2 == 0) {
      std::vector<double> roots;
      for (int i = 0; i < n; ++i) roots.push_back(uniform(-0.5, 10));
      sc.cd = testing::from_roots(roots);
    } else {
      for (int i = 0; i <= n; ++i) sc.cd.push_back(coefficient());
      if (sc.cd.back() == 0) sc.cd.back() = 1;
    }
    const int order_n = static_cast<int>(rng() % (n + 1));
    for (int i = 0; i <= order_n; ++i) sc.cn.push_back(coefficient());
    if (sc.cn.back() == 0) sc.cn.back() = 1;
    for (int k = 0; k < 24; ++k) {
      sc.gains.push_back(static_cast<float>((k % 2 ? 1 : -1) * std::pow(10.0, uniform(-6, 6))));
    }
    cases.push_back(sc);
  }
  return cases;
}

struct Found {
  std::array<float, 21> re, im;
  int roots_found;
  bool failed;
};

// A search's result with RootRe and RootIm filled with a mark before, so that entries the
// search writes beyond roots_found count too.
Found found_by(PolepathState& state, float K, const std::function<void()>& search) {
  state.RootRe.fill(-7);
  state.RootIm.fill(-7);
  build_char_poly(state, K);
  search();
  return {state.RootRe, state.RootIm, state.roots_found, state.search_failed};
}

void expect_same(const Found& got, const Found& want, float K, const std::string& how) {
  SCOPED_TRACE(how + " at K = " + std::to_string(K));
  EXPECT_EQ(got.roots_found, want.roots_found);
  EXPECT_EQ(got.failed, want.failed);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.re[i]), std::bit_cast<std::uint32_t>(want.re[i]))
        << "RootRe " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.im[i]), std::bit_cast<std::uint32_t>(want.im[i]))
        << "RootIm " << i;
  }
}

// Each gain of the case searched by the reference, by search_roots and in lanes, the lanes
// taking the gains in order as a sweep does.
void expect_searches_equal(const SearchCase& c) {
  SCOPED_TRACE(c.name);
  PolepathState state = with_transfer_function(c.cn, c.cd);
  std::vector<Found> reference;
  for (float K : c.gains) {
    reference.push_back(found_by(state, K, [&] { testing::reference_search_roots(state); }));
    expect_same(found_by(state, K, [&] { search_roots(state); }), reference.back(), K,
                "search_roots");
  }
  on_every_instruction_set([&] {
    const int count = static_cast<int>(c.gains.size());
    for (int g = 0; g < count; ++g) state.lanes.gains[g] = c.gains[g];
    state.point_count = 0;
    begin_lane_searches(state, count);
    for (int g = 0; g < count; ++g) {
      state.RootRe.fill(-7);
      state.RootIm.fill(-7);
      run_lanes_until(state, g);
      build_char_poly(state, c.gains[g]);
      take_lane_result(state, g);
      expect_same({state.RootRe, state.RootIm, state.roots_found, state.search_failed},
                  reference[g], c.gains[g], "lanes");
    }
  });
}

TEST(SearchLanes, TheSearchesOfTheLociAndOfTheHardCasesAreTheReferenceBitForBit) {
  for (const SearchCase& c : fixed_cases()) expect_searches_equal(c);
}

TEST(SearchLanes, TheSearchesOfRandomPolynomialsAreTheReferenceBitForBit) {
  for (const SearchCase& c : random_cases()) expect_searches_equal(c);
}

struct Sweep {
  std::string transcript;
  int status;
  int points;
  std::array<viewer::PlotPoint, 303> locus;
  int gains_started;
};

Sweep swept(const SearchCase& c, float initial, float final, bool lanes) {
  PolepathState state = with_transfer_function(c.cn, c.cd);
  state.lanes.enabled = lanes;
  ScriptedConsole sc("\n");
  const int status = sc.run([&](console::Console& console) {
    sweep_gains(state, console, initial, final, gain_step(console, initial, final));
  });
  return {sc.transcript(), status, state.point_count, state.LocusPoints, state.lanes.next_gain};
}

TEST(SearchLanes, SweepsPrintAndStopAsWithOneSearchAfterTheOther) {
  struct SweepCase {
    SearchCase c;
    float initial, final;
  };
  const std::vector<SweepCase> cases = {
      {{"FourteenFactors", {1}, fourteen_factors(), {}}, 0, 1000},
      {{"EightFactors", {5, 2, 1}, testing::from_roots({1, 2, 3, 4, 5, 6, 7, 8}), {}}, 0, 100},
      // Every gain fails: 301 failure lines.
      {{"NoGainSucceeds", {2, -1}, {1, 1}, {}}, 1, 1},
      // The root 1000(K - 1) leaves the float range after 35 gains: a fatal Overflow.
      {{"OverflowAfterSomeGains", {-1}, {1, 1e-3f}, {}}, 0, 1e36f},
      {{"StuckOnAPoint", {1}, {70000, 1, 1}, {}}, 0, 100},
      // (1 + K)s^2: every search ends at once with two zero roots, no lane ever busy.
      {{"EveryRootIsZero", {0, 0, 1}, {0, 0, 1}, {}}, 0, 10},
  };
  for (const SweepCase& s : cases) {
    SCOPED_TRACE(s.c.name);
    const Sweep alone = swept(s.c, s.initial, s.final, false);
    on_every_instruction_set([&] {
      const Sweep lanes = swept(s.c, s.initial, s.final, true);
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
        int reached = 0;
        for (float K : sweep_gains_of(s.initial, s.final)) {
          ++reached;
          if (K == alone.locus[alone.points].k) break;
        }
        EXPECT_LE(lanes.gains_started, reached);
      }
    });
  }
}

}  // namespace
}  // namespace polepath
