#include "stabcheck/stability_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "stabcheck/test_polynomial.h"
#include "testing/scripted_console.h"

namespace stabcheck {
namespace {

using testing::settled_counts;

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
  const StabcheckState state = settled_counts(c.coef);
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
