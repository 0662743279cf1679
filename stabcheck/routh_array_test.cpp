#include "stabcheck/routh_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "testing/stabcheck_states.h"

namespace stabcheck {
namespace {

using testing::built_array;

struct ArrayCase {
  const char* name;
  std::vector<float> coef;               // highest power first
  std::vector<std::vector<float>> rows;  // the leading rows of R, columns 1 to M
  int aux_row;
  int aux_order;
  int zero_row;
};

void PrintTo(const ArrayCase& c, std::ostream* os) {
  *os << c.name;
}

class RouthArrayTest : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(RouthArrayTest, BuildsRowsAndRemembersSpecialRows) {
  const ArrayCase& c = GetParam();
  const StabcheckState state = built_array(c.coef);
  const int N = static_cast<int>(c.coef.size()) - 1;
  EXPECT_EQ(state.M, N / 2 + 1);
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    ASSERT_EQ(static_cast<int>(c.rows[r].size()), state.M);
    for (int j = 1; j <= state.M; ++j) {
      EXPECT_FLOAT_EQ(state.R[r + 1][j], c.rows[r][j - 1]) << "R(" << r + 1 << ", " << j << ")";
    }
  }
  // Column M + 1, read by the recurrence, and the rows below the last stay zero.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(state.R[i][state.M + 1], 0.0f) << "row " << i;
  for (int i = N + 3; i <= 8; ++i) {
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(state.R[i][j], 0.0f);
  }
  EXPECT_EQ(state.AuxRow, c.aux_row);
  EXPECT_EQ(state.AuxOrder, c.aux_order);
  EXPECT_EQ(state.ZeroRow, c.zero_row);
}

// 4 - 12 / 1E-05f, formed from the exact value of the float 1E-05.
const float kAfterSmallValue = static_cast<float>(4.0 - 12.0 / static_cast<double>(1E-05f));

INSTANTIATE_TEST_SUITE_P(
    Cases, RouthArrayTest,
    ::testing::Values(
        ArrayCase{"DistinctRealRoots", {1, 6, 11, 6}, {{1, 11}, {6, 6}, {10, 0}, {6, 0}}, 0, 0, 0},
        ArrayCase{"TwoSignChanges", {1, 1, 2, 24}, {{1, 2}, {1, 24}, {-22, 0}, {24, 0}}, 0, 0, 0},
        ArrayCase{"EvenOrderReadsTheUntypedSlot",
                  {1, 2, 3, 4, 5},
                  {{1, 3, 5}, {2, 4, 0}, {1, 5, 0}, {-6, 0, 0}, {5, 0, 0}},
                  0,
                  0,
                  0},
        ArrayCase{"RowOfZerosBecomesTheDerivative",
                  {1, 2, 4, 8},
                  {{1, 4}, {2, 8}, {4, 0}, {8, 0}},
                  2,
                  2,
                  0},
        ArrayCase{"ZeroFirstElementBecomesSmallValue",
                  {1, 2, 2, 4, 11, 10},
                  {{1, 2, 11},
                   {2, 4, 10},
                   {1E-05f, 6, 0},
                   {kAfterSmallValue, 10, 0},
                   {6, 0, 0},
                   {10, 0, 0}},
                  0,
                  0,
                  3},
        ArrayCase{"RowOfZerosThenZeroFirstElement",
                  {1, 0, 0, 0, -1},
                  {{1, 0, -1}, {4, 0, 0}, {1E-05f, -1, 0}, {400000, 0, 0}, {-1, 0, 0}},
                  1,
                  4,
                  3},
        ArrayCase{
            "RowSummingToZeroCountsAsZeros", {1, 0, 1, 2, 1, -2}, {{1, 1, 1}, {5, 3, 1}}, 1, 5, 0},
        ArrayCase{
            "JwAxisRootsOnly", {1, 0, 1, 0}, {{1, 1}, {3, 1}, {2.0f / 3.0f, 0}, {1, 0}}, 1, 3, 0},
        ArrayCase{"FirstOrderWithZeroConstant", {1, 0}, {{1}, {1}}, 1, 1, 0},
        ArrayCase{"FirstOrder", {2, 3}, {{2}, {3}}, 0, 0, 0},
        // A zero last row is a zero constant term: the row above is an auxiliary polynomial
        // of order 1.
        ArrayCase{"ZeroLastRowSecondOrder", {1, 1, 0}, {{1, 0}, {1, 0}, {1, 0}}, 2, 1, 0},
        ArrayCase{"ZeroLastRowThirdOrder", {1, 3, 2, 0}, {{1, 2}, {3, 0}, {2, 0}, {2, 0}}, 3, 1, 0},
        ArrayCase{"SeventhOrderFillsEveryRow",
                  {1, 7, 21, 35, 35, 21, 7, 1},
                  {{1, 21, 35, 7}, {7, 35, 21, 1}},
                  0,
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouthArray, SeventhOrderLastRowIsTheConstantTerm) {
  const StabcheckState state = built_array({1, 7, 21, 35, 35, 21, 7, 1});
  EXPECT_FLOAT_EQ(state.R[8][1], 1.0f);
  for (int i = 1; i <= 8; ++i) EXPECT_GT(state.R[i][1], 0.0f) << "row " << i;
}

// A zero that comes out of the arithmetic with a negative sign stays in the array as it is.
TEST(RouthArray, KeepsNegativeZeros) {
  const StabcheckState state = built_array({1, 6, 11, 6});
  EXPECT_EQ(state.R[3][2], 0.0f);
  EXPECT_TRUE(std::signbit(state.R[3][2]));
}

// The products and the difference are formed in double precision: here the exact difference
// is -2^-24, which products rounded to single precision would lose, making row 3 a row of zeros.
TEST(RouthArray, FormsTheRecurrenceInDoublePrecision) {
  const float b = 1 + 0x1p-12f;
  const StabcheckState state = built_array({1, b, b, 1 + 0x1p-11f});
  EXPECT_FLOAT_EQ(state.R[3][1], static_cast<float>(0x1p-24 / b));
  EXPECT_EQ(state.AuxRow, 0);
  EXPECT_EQ(state.ZeroRow, 0);
}

// The array stops where an element leaves the float range; it has no counts then, and the
// report comes from the exact array.
TEST(RouthArray, ElementBeyondSinglePrecisionLeavesNoCounts) {
  const std::vector<std::vector<float>> overflowing = {
      {1E+30f, 1E+30f, 1E+30f, 1E+30f},  // a product that does not cancel
      {3E+38f, 0, 1, 0, 1, 0, 1, 0},     // the derivative row: 7 * 3E+38
      {1, 1, 1, 1, 3E+34f},              // a quotient by the small value 1E-05
      {0, 1, 2},                         // a typed leading coefficient below the float range
  };
  for (const auto& coef : overflowing) {
    EXPECT_FALSE(built_array(coef).SingleBuilt) << "first coefficient " << coef[0];
  }
  EXPECT_TRUE(built_array({1E+30f, 1, 1, 1}).SingleBuilt);
}

// ---- Counts against the true root locations -------------------------------------------------

// The roots of a test polynomial: real roots, and complex pairs re +- j im given once.
struct RootCase {
  const char* name;
  std::vector<int> real;
  std::vector<std::complex<int>> pairs;
};

void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.name;
}

// The coefficients of the monic polynomial with these roots, highest power first.
std::vector<float> expand(const RootCase& c) {
  std::vector<double> poly = {1};  // highest power first
  auto multiply = [&poly](const std::vector<double>& factor) {
    std::vector<double> product(poly.size() + factor.size() - 1, 0.0);
    for (std::size_t a = 0; a < poly.size(); ++a) {
      for (std::size_t b = 0; b < factor.size(); ++b) product[a + b] += poly[a] * factor[b];
    }
    poly = product;
  };
  for (int r : c.real) multiply({1, -static_cast<double>(r)});
  for (auto p : c.pairs) {
    multiply({1, -2.0 * p.real(), static_cast<double>(p.real() * p.real() + p.imag() * p.imag())});
  }
  return std::vector<float>(poly.begin(), poly.end());
}

class RootCountTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootCountTest, AgreesWithTheRoots) {
  const RootCase& c = GetParam();
  int rhp = 0, jw = 0, lhp = 0;
  for (int r : c.real) (r > 0 ? rhp : r == 0 ? jw : lhp) += 1;
  for (auto p : c.pairs) (p.real() > 0 ? rhp : p.real() == 0 ? jw : lhp) += 2;

  StabcheckState state = built_array(expand(c));
  count_roots(state);
  EXPECT_EQ(state.Counts.RhpCount, rhp);
  EXPECT_EQ(state.Counts.JwCount, jw);
  EXPECT_EQ(state.Counts.LhpCount, lhp);
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, RootCountTest,
    ::testing::Values(
        RootCase{"StableFirstOrder", {-1}, {}}, RootCase{"UnstableFirstOrder", {2}, {}},
        RootCase{"StablePair", {}, {{-1, 1}}}, RootCase{"UnstablePairStableReal", {-3}, {{1, 1}}},
        RootCase{"AllUnstable", {1, 2, 3}, {}},
        RootCase{"SeventhOrderStable", {-1, -2, -3, -4, -5, -6, -7}, {}},
        RootCase{"MixedFifthOrder", {1, 2, -3}, {{-1, 2}}},
        RootCase{"SixthOrderMixed", {4, -1}, {{-2, 3}, {1, 1}}},
        RootCase{"JwPairAndStableReal", {-1}, {{0, 2}}},
        RootCase{"JwPairAndUnstableReal", {1}, {{0, 1}}},
        RootCase{"TwoJwPairs", {}, {{0, 1}, {0, 2}}},
        RootCase{"JwPairsAmongStableRoots", {-2}, {{0, 3}, {-1, 1}}},
        RootCase{"JwOnly", {0}, {{0, 1}}}, RootCase{"ZeroRootAndStable", {0, -1, -2}, {}},
        RootCase{"ZeroRootAndUnstable", {0, 1}, {}}, RootCase{"ZeroRootFirstOrder", {0}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Counts for the special rows ------------------------------------------------------------

struct CountCase {
  const char* name;
  std::vector<float> coef;
  int rhp, aux_changes, jw, lhp;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, CountsTheFirstColumn) {
  const CountCase& c = GetParam();
  StabcheckState state = built_array(c.coef);
  count_roots(state);
  EXPECT_EQ(state.Counts.RhpCount, c.rhp);
  EXPECT_EQ(state.Counts.AuxChanges, c.aux_changes);
  EXPECT_EQ(state.Counts.JwCount, c.jw);
  EXPECT_EQ(state.Counts.LhpCount, c.lhp);
}

INSTANTIATE_TEST_SUITE_P(
    Arrays, CountTest,
    ::testing::Values(
        // The small value 1E-05 stands for a positive first element.
        CountCase{"SmallValue", {1, 2, 2, 4, 11, 10}, 2, 0, 0, 3},
        // The change from 400000 to -1 lies below the auxiliary row and is counted in both.
        CountCase{"RowOfZerosAndSmallValue", {1, 0, 0, 0, -1}, 1, 1, 2, 1},
        // The negative zero of row 3 of s^2 would be a change against 1 if the last row were
        // left untested; as a row of zeros it is the derivative row 1.
        CountCase{"ZeroLastRow", {1, 1, 0}, 0, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stabcheck
