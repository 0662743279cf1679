#include "polepath/lanes/sweep_searches.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "polepath/search/root_search.h"
#include "testing/every_instruction_set.h"
#include "testing/reference_roots.h"
#include "testing/reference_search.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

using testing::on_every_instruction_set;

struct SearchCase {
  std::string name;
  std::vector<float> cn, cd;  // from the constant terms up
  std::vector<float> gains;
};

// The gains of a sweep of the workload, to the end of its range.
SearchCase workload_case(const std::string& name, const testing::Workload& w) {
  GainTable gains;
  const int count = sweep_gain_list(w.initial, w.final, (w.final - w.initial) / 100, gains);
  return {name, w.cn, w.cd, {gains.begin(), gains.begin() + count}};
}

// The three loci of the benchmark, a start that stays on a point which is not a root, starts
// that circle through 2, 4 and 12 states (some with a subnormal imaginary part), and polishing
// passes that repeat after 80 and 28 steps.
std::vector<SearchCase> fixed_cases() {
  return {
      workload_case("TypicalCubic", testing::w1()),
      workload_case("EightFactors", testing::w2()),
      workload_case("FourteenFactors", testing::w3()),
      {"StuckOnAPoint", {1}, {70000, 1, 1}, {0, 1, 1000, -5000}},
      {"CirclesThroughTwo", {1}, {-2, -2, 0, 1}, {0}},
      {"CirclesThroughTwoNearZero", {1}, {3, -3, 0, 0, 1}, {0}},
      {"CirclesThroughFour", {1}, {-3, 4, -1, -4, 1}, {0}},
      {"CirclesThroughTwelve", {1}, {-4, -3, 0, 3, 1}, {0}},
      {"PolishRepeats", {5, 2, 1}, testing::eight_factors(), {1, 2, 4}},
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

CoefficientTable table_of(const std::vector<float>& ascending) {
  CoefficientTable table{};
  for (size_t i = 0; i < ascending.size(); ++i) table[i + 1] = ascending[i];
  return table;
}

// The reference's result and a search's, to the last bit of every entry written.
void expect_same(const SearchResult& got, const testing::ReferenceRoots& want, float K,
                 const std::string& how) {
  SCOPED_TRACE(how + " at K = " + std::to_string(K));
  EXPECT_EQ(got.roots_found, want.roots_found);
  EXPECT_EQ(got.failed, want.search_failed);
  ASSERT_EQ(got.stored, want.stored);
  for (int i = 1; i <= want.stored; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.re[i]), std::bit_cast<std::uint32_t>(want.RootRe[i]))
        << "RootRe " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got.im[i]), std::bit_cast<std::uint32_t>(want.RootIm[i]))
        << "RootIm " << i;
  }
}

// Each gain of the case searched by the reference, by search_roots and in lanes, the lanes
// taking the gains in order as a sweep does.
void expect_searches_equal(const SearchCase& c) {
  SCOPED_TRACE(c.name);
  const CoefficientTable cn = table_of(c.cn), cd = table_of(c.cd);
  const int n = static_cast<int>(std::max(c.cn.size(), c.cd.size())) - 1;
  std::vector<testing::ReferenceRoots> reference;
  for (float K : c.gains) {
    PolyTable char_poly{};
    form_char_poly(cn, cd, n, K, char_poly);
    reference.push_back(testing::reference_search_roots(n, char_poly));
    expect_same(search_roots(n, char_poly), reference.back(), K, "search_roots");
  }
  GainTable gains;
  const int count = static_cast<int>(c.gains.size());
  for (int g = 0; g < count; ++g) gains[g] = c.gains[g];
  on_every_instruction_set([&](const LaneKernel& kernel) {
    SweepSearches searches(kernel);
    searches.begin(cn, cd, n, gains, count);
    for (int g = 0; g < count; ++g) {
      expect_same(searches.search(g, kShownPoints), reference[g], c.gains[g], "lanes");
    }
  });
}

TEST(SearchLanes, TheSearchesOfTheLociAndOfTheHardCasesAreTheReferenceBitForBit) {
  for (const SearchCase& c : fixed_cases()) expect_searches_equal(c);
}

TEST(SearchLanes, TheSearchesOfRandomPolynomialsAreTheReferenceBitForBit) {
  for (const SearchCase& c : random_cases()) expect_searches_equal(c);
}

}  // namespace
}  // namespace polepath
