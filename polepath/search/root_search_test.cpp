#include "polepath/search/root_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace polepath {
namespace {

struct Root {
  float re;
  float im;
};

// The polynomial of the coefficients from the constant term up, as CharPoly holds it.
PolyTable poly_table(const std::vector<float>& ascending) {
  PolyTable table{};
  for (size_t i = 0; i < ascending.size(); ++i) table[i + 1] = ascending[i];
  return table;
}

int degree_of(const std::vector<float>& ascending) {
  return static_cast<int>(ascending.size()) - 1;
}

struct RootCase {
  std::string name;
  std::vector<float> ascending;  // CharPoly from the constant term up
  std::vector<Root> roots;       // in the order stored
  float tolerance;               // 0: the exact float values
};

void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.name;
}

class FindsAllRoots : public ::testing::TestWithParam<RootCase> {};

TEST_P(FindsAllRoots, InTheOrderAccepted) {
  const RootCase& c = GetParam();
  const SearchResult found = search_roots(degree_of(c.ascending), poly_table(c.ascending));

  EXPECT_FALSE(found.failed);
  ASSERT_EQ(found.roots_found, static_cast<int>(c.roots.size()));
  for (size_t i = 0; i < c.roots.size(); ++i) {
    SCOPED_TRACE("root " + std::to_string(i + 1));
    EXPECT_NEAR(found.re[i + 1], c.roots[i].re, c.tolerance);
    if (c.roots[i].im == 0) {
      EXPECT_EQ(found.im[i + 1], 0.0f);  // a real root is exactly real
    } else {
      EXPECT_NEAR(found.im[i + 1], c.roots[i].im, c.tolerance);
    }
  }
  // The two roots of a pair share one real part exactly and are exact conjugates.
  for (int i = 1; i < found.roots_found; ++i) {
    if (found.im[i] != 0 && found.im[i + 1] == -found.im[i]) {
      EXPECT_EQ(found.re[i], found.re[i + 1]);
      ++i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    RootSearch, FindsAllRoots,
    ::testing::Values(
        // The zero root is taken without iterating, then -1 and -2.
        RootCase{"ZeroRootFirst", {0, 2, 3, 1}, {{0, 0}, {-1, 0}, {-2, 0}}, 0},
        RootCase{"TwoZeroRoots", {0, 0, 1, 1}, {{0, 0}, {0, 0}, {-1, 0}}, 0},
        // The start -0.1 - 0.05i lies below the axis: the root found first is the lower one.
        RootCase{"PairFoundThenConjugate",
                 {1, 1, 1},
                 {{-0.5f, -0.8660254f}, {-0.5f, 0.8660254f}},
                 1e-6f},
        // 1 + 2s + 3s^2 + s^3: the typical gain K = 1, to the last bit of the float rules.
        RootCase{"TypicalGainOne",
                 {1, 2, 3, 1},
                 {{-0.337641001f, -0.562279522f}, {-0.337641001f, 0.562279522f}, {-2.32471776f, 0}},
                 0},
        // n = 1: the first step lands on -a0/a1 up to rounding, the second converges there.
        RootCase{"LinearExact", {2, 1}, {{-2, 0}}, 0},
        RootCase{"LinearRounded", {1, 3}, {{-1.0f / 3, 0}}, 0},
        // A double root: Newton leaves a tiny imaginary part, well inside the real threshold.
        RootCase{"DoubleRootIsTwoRealRoots", {1, 2, 1}, {{-1, 0}, {-1, 0}}, 2e-4f},
        // -1 +- 0.00099i: the imaginary part is above 0.0001 times the real part.
        RootCase{"NarrowPairStaysAPair",
                 {1.000001f, 2, 1},
                 {{-1, -0.000987001f}, {-1, 0.000987001f}},
                 1e-7f},
        // The first estimate is exactly 0 + 0i: it is divided out as a real root, so the other
        // root is not lost.
        RootCase{"ExactZeroEstimateIsReal", {1e-30f, 1, 1}, {{0, 0}, {-1, 0}}, 0},
        // (s + 0.5)(s + 1)(s + 2)(s + 3)(s + 4), expanded.
        RootCase{"FiveRealRoots",
                 {12, 49, 67.5f, 40, 10.5f, 1},
                 {{-0.5f, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}},
                 1e-4f}),
    [](const auto& info) { return info.param.name; });

TEST(RootSearch, FailureAtTheThirdOfFiveRootsKeepsTheTwoFound) {
  // N(s) of order 5 above D(s) = s^2 + 3s + 2, at K = 0: the three leading coefficients are
  // zero, so after -1 and -2 the working polynomial is a constant and every start fails.
  const SearchResult found = search_roots(5, poly_table({2, 3, 1, 0, 0, 0}));

  EXPECT_TRUE(found.failed);
  ASSERT_EQ(found.roots_found, 2);
  EXPECT_EQ(found.stored, 2);  // the entries from the third on are not written
  EXPECT_EQ(found.re[1], -1.0f);
  EXPECT_EQ(found.re[2], -2.0f);
}

TEST(RootSearch, SearchesThatCannotSucceedEndWithoutInfOrNaN) {
  const std::vector<std::vector<float>> cases = {
      {1, 0},            // leading coefficient zero: the derivative vanishes at every start
      {3e38f, 3e38f},    // g*g + h*h leaves the float range at every start
      {1, 0, 0, 1e30f},  // a steep cubic whose iterations overflow
  };
  for (const auto& ascending : cases) {
    const SearchResult found = search_roots(degree_of(ascending), poly_table(ascending));
    for (int i = 1; i <= found.roots_found; ++i) {
      EXPECT_TRUE(std::isfinite(found.re[i]) && std::isfinite(found.im[i]));
    }
    EXPECT_EQ(found.failed, found.roots_found < degree_of(ascending));
  }
  const SearchResult found = search_roots(1, poly_table({1, 0}));
  EXPECT_TRUE(found.failed);
  EXPECT_EQ(found.roots_found, 0);
}

TEST(RootSearch, RealOrPairDecision) {
  struct Case {
    float x, y;
    bool real;
  };
  const Case cases[] = {
      {1, 0.0000999f, true},
      {1, 0.0001f, false},  // |y| - 0.0001*|x| is exactly 0: not below zero
      {-3, -0.00029f, true},
      // The product 0.0001*1.37 rounded to float is below its exact value; y equal to that
      // rounded product makes the difference exactly 0, so the pair stands.
      {1.37f, 0.0001f * 1.37f, false},
      {0, 1, false},           // purely imaginary: a pair
      {0, 0, true},            // 0 + 0i
      {1e-25f, 1e-25f, true},  // x*x + y*y underflows to 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(accepted_as_real(c.x, c.y), c.real) << c.x << " " << c.y;
  }
}

}  // namespace
}  // namespace polepath
