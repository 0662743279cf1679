#include "stabcheck/stability_report.h"

#include <gtest/gtest.h>

#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "console/testing/scripted_console.h"
#include "stabcheck/test_polynomial.h"

namespace stabcheck {
namespace {

using testing::built_array;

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
  EXPECT_EQ(state.RhpCount, rhp);
  EXPECT_EQ(state.JwCount, jw);
  EXPECT_EQ(state.LhpCount, lhp);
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
  EXPECT_EQ(state.RhpCount, c.rhp);
  EXPECT_EQ(state.AuxChanges, c.aux_changes);
  EXPECT_EQ(state.JwCount, c.jw);
  EXPECT_EQ(state.LhpCount, c.lhp);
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

// ---- The printed report ---------------------------------------------------------------------

struct ReportCase {
  const char* name;
  std::vector<float> coef;
  std::string report;  // the transcript after the four leading blank lines
};

void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, PrintsArrayAndCounts) {
  const ReportCase& c = GetParam();
  StabcheckState state = built_array(c.coef);
  console::testing::ScriptedConsole scripted("");
  EXPECT_EQ(scripted.run([&](console::Console& con) { print_stability_report(state, con); }), 0);
  EXPECT_EQ(scripted.transcript(), "\n\n\n\n" + c.report);
  const std::vector<platform::RecordingSpeaker::Tone> tone = {{250.0f, 6.0f}};
  EXPECT_EQ(scripted.speaker().tones, tone);
}

const char kHeading[] = "\n       Routh-Hurwitz Array\n\n\n";

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportTest,
    ::testing::Values(
        ReportCase{"RightHalfPlane",
                   {1, 1, 2, 24},
                   std::string(kHeading) + " s^ 3  :    1.000E+00    2.000E+00 \n"
                                           " s^ 2  :    1.000E+00    2.400E+01 \n"
                                           " s^ 1  :   -2.200E+01    0.000E+00 \n"
                                           " s^ 0  :    2.400E+01    0.000E+00 \n"
                                           "\n\n"
                                           "**  2  roots in RHP\n\n"
                                           "**  1  roots in LHP\n\n"
                                           "\n"
                                           "\n\n"},
        ReportCase{"AuxiliaryEquation",
                   {1, 2, 4, 8},
                   std::string(kHeading) + " s^ 3  :    1.000E+00    4.000E+00 \n"
                                           " s^ 2  :    2.000E+00    8.000E+00 \n"
                                           " s^ 1  :    4.000E+00    0.000E+00 \n"
                                           " s^ 0  :    8.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  Coef. of Auxiliary Eq. :  2 -row\n\n"
                                           "**  2  roots on jw-axis\n\n"
                                           "**  1  roots in LHP\n"
                                           "\n"
                                           "\n\n"},
        ReportCase{"ZeroFirstElement",
                   {1, 2, 2, 4, 11, 10},
                   std::string(kHeading) + " s^ 5  :    1.000E+00    2.000E+00    1.100E+01 \n"
                                           " s^ 4  :    2.000E+00    4.000E+00    1.000E+01 \n"
                                           " s^ 3  :    1.000E-05    6.000E+00    0.000E+00 \n"
                                           " s^ 2  :   -1.200E+06    1.000E+01    0.000E+00 \n"
                                           " s^ 1  :    6.000E+00    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :    1.000E+01    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  2  roots in RHP\n\n"
                                           "**  3  roots in LHP\n\n"
                                           "\n"
                                           "** 1st element of row  3  is zero\n"
                                           "\n\n"},
        ReportCase{"EverySection",
                   {1, 0, 0, 0, -1},
                   std::string(kHeading) + " s^ 4  :    1.000E+00    0.000E+00   -1.000E+00 \n"
                                           " s^ 3  :    4.000E+00    0.000E+00    0.000E+00 \n"
                                           " s^ 2  :    1.000E-05   -1.000E+00    0.000E+00 \n"
                                           " s^ 1  :    4.000E+05    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :   -1.000E+00    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  Coef. of Auxiliary Eq. :  1 -row\n\n"
                                           "**  2  roots on jw-axis\n\n"
                                           "**  1  roots in RHP\n\n"
                                           "**  1  roots in LHP\n\n"
                                           "\n"
                                           "** 1st element of row  3  is zero\n"
                                           "\n\n"},
        ReportCase{"ZeroConstantTerm",
                   {1, 3, 2, 0},
                   std::string(kHeading) + " s^ 3  :    1.000E+00    2.000E+00 \n"
                                           " s^ 2  :    3.000E+00    0.000E+00 \n"
                                           " s^ 1  :    2.000E+00    0.000E+00 \n"
                                           " s^ 0  :    2.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  Coef. of Auxiliary Eq. :  3 -row\n\n"
                                           "**  1  roots on jw-axis\n\n"
                                           "**  2  roots in LHP\n"
                                           "\n"
                                           "\n\n"},
        // Row 3, formed for the recurrence of a first-order polynomial, is not printed.
        ReportCase{"FirstOrder",
                   {1, -2},
                   std::string(kHeading) + " s^ 1  :    1.000E+00 \n"
                                           " s^ 0  :   -2.000E+00 \n"
                                           "\n\n"
                                           "**  1  roots in RHP\n\n"
                                           "**  0  roots in LHP\n\n"
                                           "\n"
                                           "\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stabcheck
