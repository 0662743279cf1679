#include "stabcheck/exact_routh_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "stabcheck/epsilon_value.h"
#include "testing/stabcheck_states.h"

namespace stabcheck {
namespace {

using testing::exact_array;

struct ExactCase {
  const char* name;
  std::vector<float> coef;               // highest power first
  std::vector<std::vector<float>> rows;  // the rows at epsilon = 1E-05 to 4 digits, columns 1 to M
  std::vector<int> signs;                // of the first column as epsilon tends to 0
  struct {
    int aux_row, aux_order, zero_row, first_zero_row;
  } remembered;
  struct {
    int rhp, jw, lhp;
  } counts;  // of the array itself
};

void PrintTo(const ExactCase& c, std::ostream* os) {
  *os << c.name;
}

class ExactRouthArrayTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactRouthArrayTest, BuildsRowsRemembersSpecialRowsAndCounts) {
  const ExactCase& c = GetParam();
  ExactRouthArray exact = exact_array(c.coef);
  fill_shown_values(exact);
  EXPECT_EQ(exact.ShownEpsilon, mpq_class(static_cast<double>(1E-05f)));
  ASSERT_EQ(static_cast<int>(c.rows.size()), exact.N + 1);
  for (int i = 1; i <= exact.N + 1; ++i) {
    ASSERT_EQ(static_cast<int>(c.rows[i - 1].size()), exact.M);
    for (int j = 1; j <= exact.M; ++j) {
      const float expected = c.rows[i - 1][j - 1];
      EXPECT_NEAR(exact.Shown[i][j].get_d(), expected, 1E-4f * std::fabs(expected))
          << "(" << i << ", " << j << ")";
    }
    EXPECT_EQ(first_element_sign(exact, i), c.signs[i - 1]) << "row " << i;
  }
  EXPECT_EQ(exact.AuxRow, c.remembered.aux_row);
  EXPECT_EQ(exact.AuxOrder, c.remembered.aux_order);
  EXPECT_EQ(exact.ZeroRow, c.remembered.zero_row);
  EXPECT_EQ(exact.FirstZeroRow, c.remembered.first_zero_row);
  EXPECT_EQ(exact.Counts.RhpCount, c.counts.rhp);
  EXPECT_EQ(exact.Counts.JwCount, c.counts.jw);
  EXPECT_EQ(exact.Counts.LhpCount, c.counts.lhp);
}

// 4 - 12 / epsilon at the single-precision 1E-05.
const float kAfterSmallValue = static_cast<float>(4.0 - 12.0 / static_cast<double>(1E-05f));

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactRouthArrayTest,
    ::testing::Values(
        ExactCase{"DistinctRealRoots",
                  {1, 6, 11, 6},
                  {{1, 11}, {6, 6}, {10, 0}, {6, 0}},
                  {1, 1, 1, 1},
                  {0, 0, 0, 0},
                  {0, 0, 3}},
        // The replaced element is epsilon itself and shows as the single-precision 1E-05.
        ExactCase{"ZeroFirstElement",
                  {1, 2, 2, 4, 11, 10},
                  {{1, 2, 11},
                   {2, 4, 10},
                   {1E-05f, 6, 0},
                   {kAfterSmallValue, 10, 0},
                   {6, 0, 0},
                   {10, 0, 0}},
                  {1, 1, 1, -1, 1, 1},
                  {0, 0, 3, 3},
                  {2, 0, 3}},
        // (0, 2, -2) only adds up to zero: its first element is replaced.
        ExactCase{
            "RowAddingUpToZero",
            {1, 0, 1, 2, 1, -2},
            {{1, 1, 1}, {1E-05f, 2, -2}, {-2E+05f, 2E+05f, 0}, {2, -2, 0}, {3, 0, 0}, {-2, 0, 0}},
            {1, 1, -1, 1, 1, -1},
            {0, 0, 2, 2},
            {3, 0, 2}},
        // (s^2 + 1)^2: the first row of zeros (row 2) is kept; the second (row 4) still becomes
        // the derivative of its auxiliary polynomial s^2 + 1.
        ExactCase{"SecondRowOfZeros",
                  {1, 0, 2, 0, 1},
                  {{1, 2, 1}, {4, 4, 0}, {1, 1, 0}, {2, 0, 0}, {1, 0, 0}},
                  {1, 1, 1, 1, 1},
                  {1, 4, 0, 0},
                  {0, 4, 0}},
        // s^2: both roots at 0, the last row is a second row of zeros.
        ExactCase{"DoubleRootAtZero",
                  {1, 0, 0},
                  {{1, 0}, {2, 0}, {2, 0}},
                  {1, 1, 1},
                  {1, 2, 0, 0},
                  {0, 2, 0}},
        // Single precision rounds row 5 to tiny values; exactly it is a row of zeros.
        ExactCase{"RowOfZerosThatRoundingHides",
                  {2, 11, 40, 37, 78, -486, -1080, 648},
                  {{2, 40, 78, -1080},
                   {11, 37, -486, 648},
                   {366.0f / 11, 1830.0f / 11, -13176.0f / 11, 0},
                   {-18, -90, 648, 0},
                   {-72, -180, 0, 0},
                   {-45, 648, 0, 0},
                   {-1216.8f, 0, 0, 0},
                   {648, 0, 0, 0}},
                  {1, 1, 1, -1, -1, -1, -1, 1},
                  {4, 4, 0, 0},
                  {2, 2, 3}},
        // A row of zeros, then a zero first element in the derivative's continuation.
        ExactCase{"RowOfZerosThenZeroFirstElement",
                  {1, 0, 0, 0, -1},
                  {{1, 0, -1}, {4, 0, 0}, {1E-05f, -1, 0}, {4E+05f, 0, 0}, {-1, 0, 0}},
                  {1, 1, 1, 1, -1},
                  {1, 4, 3, 3},
                  {1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where both arrays take the same steps and nothing rounds away, the exact one shows what the
// single-precision one holds.
TEST(ExactRouthArray, ShowsTheSinglePrecisionElementsWhereTheyAgree) {
  for (const std::vector<float>& coef : std::vector<std::vector<float>>{
           {1, 2, 2, 4, 11, 10}, {1, 0, 0, 0, -1}, {1, 7, 21, 35, 35, 21, 7, 1}, {3, -2}}) {
    const StabcheckState state = testing::built_array(coef);
    ExactRouthArray exact = exact_array(coef);
    fill_shown_values(exact);
    for (int i = 1; i <= state.N + 1; ++i) {
      for (int j = 1; j <= state.M; ++j) {
        EXPECT_FLOAT_EQ(static_cast<float>(exact.Shown[i][j].get_d()), state.R[i][j])
            << "(" << i << ", " << j << ") of the order-" << state.N << " case";
      }
    }
  }
}

// s^5 + s^4 + s^3 + s^2 + 1E-05 s: row 4 is (epsilon - 1E-05) / epsilon, 0 at the
// single-precision 1E-05 while its sign as epsilon tends to 0 is -1; the array is shown at
// 10^-6, where the replaced element reads 1.000E-06.
TEST(ExactRouthArray, ShownAtASmallerEpsilonWhereAFirstElementHasTheWrongSign) {
  ExactRouthArray exact = exact_array({1, 1, 1, 1, 1E-05f, 0});
  ASSERT_EQ(exact.ZeroRow, 3);
  EXPECT_EQ(first_element_sign(exact, 4), -1);  // 1 - 1E-05 / epsilon
  fill_shown_values(exact);
  EXPECT_EQ(exact.ShownEpsilon, mpq_class(1, 1000000));
  EXPECT_EQ(exact.Shown[3][1], mpq_class(1, 1000000));
  for (int i = 1; i <= exact.N + 1; ++i) {
    EXPECT_EQ(sgn(exact.Shown[i][1]), first_element_sign(exact, i)) << "row " << i;
  }
}

// -2E-05 s^5 + 2 s^3 - s^2 + 1 with the float -2E-05 (twice the float 1E-05): row 3 is
// 2 - 2E-05 / epsilon, 0 at the single-precision 1E-05, so row 4 has a pole there; at 10^-6
// both are fine.
TEST(ExactRouthArray, ShownAtASmallerEpsilonWhereAnElementHasAPole) {
  ExactRouthArray exact = exact_array({-2E-05f, 0, 2, -1, 0, 1});
  fill_shown_values(exact);
  EXPECT_EQ(exact.ShownEpsilon, mpq_class(1, 1000000));
  for (int i = 1; i <= exact.N + 1; ++i) {
    EXPECT_EQ(sgn(exact.Shown[i][1]), first_element_sign(exact, i)) << "row " << i;
  }
}

// At 10^-k, every element without a pole and every first element with its sign as epsilon
// tends to 0: the rule, checked by exact evaluation alone.
bool faithful_at(const ExactRouthArray& exact, long k) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(k));
  for (int i = 1; i <= exact.N + 1; ++i) {
    for (int j = 1; j <= exact.M; ++j) {
      mpq_class value;
      if (!element_value(exact.R[i][j], exact.Den[i], 1, power, value)) return false;
      if (j == 1 && sgn(value) != first_element_sign(exact, i)) return false;
    }
  }
  return true;
}

// Typed values far apart push the first faithful epsilon far down; the sizes of the
// coefficients, which settle most signs, pick the same one as exact evaluation at every step.
TEST(ExactRouthArray, ShownAtTheFirstFaithfulPowerOfTen) {
  const struct {
    std::vector<std::string> typed;
    long k;
  } cases[] = {
      {{"0.7", "0", "1E+30", "1E+8", "0.04"}, 23},
      {{"1", "0", "1E+38", "1e-100", "1"}, 139},
      {{"1", "0", "1e30", "1e-60", "1e20", "1e-40", "1"}, 91},
      {{"1", "0", "3e38", "1e-200", "2", "1"}, 401},
  };
  for (const auto& c : cases) {
    StabcheckState state = testing::typed_state(c.typed);
    ExactRouthArray& exact = state.Exact;
    exact.N = state.N;
    build_exact_routh_array(exact);
    fill_shown_values(exact);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(c.k));
    EXPECT_EQ(exact.ShownEpsilon, mpq_class(1, power)) << c.typed[2];
    EXPECT_EQ(exact.Shown[2][1], exact.ShownEpsilon) << c.typed[2];
    for (long k = 6; k < c.k; ++k) ASSERT_FALSE(faithful_at(exact, k)) << c.typed[2] << " " << k;
    EXPECT_TRUE(faithful_at(exact, c.k)) << c.typed[2];
  }
}

// A quotient by epsilon beyond the float range is shown exactly.
TEST(ExactRouthArray, ElementBeyondTheFloatRangeIsShownExactly) {
  ExactRouthArray exact = exact_array({1, 1, 1, 1, 3E+34f});
  EXPECT_EQ(exact.ZeroRow, 3);
  fill_shown_values(exact);
  EXPECT_LT(exact.Shown[4][1], -1E+39);
}

}  // namespace
}  // namespace stabcheck
