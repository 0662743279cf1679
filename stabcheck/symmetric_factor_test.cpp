#include "stabcheck/symmetric_factor.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/stabcheck_states.h"

namespace stabcheck {
namespace {

using testing::exact_array;

// A polynomial in s from its coefficients, highest power first.
SPolynomial s_polynomial(const std::vector<int>& coef) {
  SPolynomial p;
  p.degree = static_cast<int>(coef.size()) - 1;
  for (int k = 0; k <= p.degree; ++k) p.c[p.degree - k] = coef[k];
  trim(p);
  return p;
}

TEST(SymmetricFactor, CountsTheRootsOnTheJwAxisWithTheirMultiplicity) {
  struct Case {
    const char* name;
    std::vector<int> coef;
    int jw;
  };
  const Case cases[] = {
      {"jw pair: s^2 + 1", {1, 0, 1}, 2},
      {"repeated jw pair: (s^2 + 1)^2", {1, 0, 2, 0, 1}, 4},
      {"three roots at 0: s^3", {1, 0, 0, 0}, 3},
      {"a real pair and 0: s^3 - s", {1, 0, -1, 0}, 1},
      {"a quadruplet off the axis: s^4 + 1", {1, 0, 0, 0, 1}, 0},
      {"a repeated real pair: (s^2 - 1)^2", {1, 0, -2, 0, 1}, 0},
      {"a jw pair and a real pair: (s^2 + 1)(s^2 - 4)", {1, 0, -3, 0, -4}, 2},
      {"s^2 (s^2 + 1)", {1, 0, 1, 0, 0}, 4},
      {"s (s^2 + 1)(s^2 + 4)^2", {1, 0, 9, 0, 24, 0, 16, 0}, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(jw_axis_roots(s_polynomial(c.coef)), c.jw) << c.name;
}

// Only a replacement above the first row of zeros, or without one, can hide roots on the axis.
TEST(SymmetricFactor, IsNeededOnlyWhenAReplacementComesFirst) {
  EXPECT_FALSE(replacement_hides_jw_roots(exact_array({1, 0, 2, 0, 1})));     // no replacement
  EXPECT_FALSE(replacement_hides_jw_roots(exact_array({1, 0, 0, 0, -1})));    // below the zeros
  EXPECT_TRUE(replacement_hides_jw_roots(exact_array({1, 0, 1, 2, 1, -2})));  // no zeros
  // s (s + 1)(s + 3)(s - 4) times 2: row 2 is replaced, the zero last row comes later.
  EXPECT_TRUE(replacement_hides_jw_roots(exact_array({2, 0, -26, -24, 0})));
}

TEST(SymmetricFactor, CountsTheFactorExactlyAndTheRestWithItsArray) {
  struct Case {
    const char* name;
    std::vector<int> coef;
    int factor_degree;
    int rhp, jw, lhp;
  };
  const Case cases[] = {
      {"(s + 4)(s^2 + 1)(s - 2)^2", {1, 0, -11, 16, -12, 16}, 2, 2, 2, 1},
      {"(s^2 + 2s + 5)(s^2 + 1)(s - 2)", {1, 0, 2, -10, 1, -10}, 2, 1, 2, 2},
      {"2 s (s + 1)(s + 3)(s - 4)", {2, 0, -26, -24, 0}, 1, 1, 1, 2},
      // (s + 2)(s - 2) is symmetric but off the axis: one root on each side.
      {"-(s + 2)^2 (s^2 - 2s + 2)(s - 2)", {-1, 0, 6, -4, -8, 16}, 2, 3, 0, 2},
  };
  for (const Case& c : cases) {
    ExactRouthArray exact = exact_array(std::vector<float>(c.coef.begin(), c.coef.end()));
    SymmetricFactor symmetric;
    ASSERT_TRUE(count_with_symmetric_factor(exact, symmetric)) << c.name;
    EXPECT_EQ(symmetric.Factor.degree, c.factor_degree) << c.name;
    EXPECT_EQ(symmetric.Rest.degree, exact.N - c.factor_degree) << c.name;
    EXPECT_EQ(exact.Counts.RhpCount, c.rhp) << c.name;
    EXPECT_EQ(exact.Counts.JwCount, c.jw) << c.name;
    EXPECT_EQ(exact.Counts.LhpCount, c.lhp) << c.name;
  }
}

TEST(SymmetricFactor, WithoutRootsSymmetricAboutZeroLeavesTheCounts) {
  ExactRouthArray exact = exact_array({1, 0, 1, 2, 1, -2});
  SymmetricFactor symmetric;
  EXPECT_FALSE(count_with_symmetric_factor(exact, symmetric));
  EXPECT_EQ(exact.Counts.RhpCount, 3);
  EXPECT_EQ(exact.Counts.JwCount, 0);
  EXPECT_EQ(exact.Counts.LhpCount, 2);
}

}  // namespace
}  // namespace stabcheck
