/*
 * Runs the stability report on a scripted console and compares the whole printed text, spaces and
 * blank lines included, with the text expected for a given polynomial. Coefficients go from the
 * highest power down into a state whose array is built and whose counts are settled before
 * printing, since the report only reads the state. One group starts from floats and pins complete
 * reports and the tone. The other starts from typed decimal strings: it checks which array the
 * settled state selects, then compares the output either with the report of the parsed floats or
 * with a fixed text.
 */
#include "stabcheck/stability_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/typed_input.h"
#include "testing/scripted_console.h"
#include "testing/stabcheck_states.h"

namespace stabcheck {
namespace {

using testing::settled_counts;

// ---- The printed report ---------------------------------------------------------------------

struct ReportCase {
  // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
  // just letters, digits or underscores, as GoogleTest requires.
  const char* name;
  // Highest power first, with zeros written out for absent powers, because the order of the
  // polynomial is taken from the length: {1, 0, 0, 0, -1} is s^4 - 1.
  std::vector<float> coef;
  // Compared character by character. A count is printed with a space on either side of the number,
  // so "** ", 2 and " roots in RHP" come out as "**  2  roots in RHP". The element mask ends in a
  // space, which leaves one before the line break of an array row.
  std::string report;  // the transcript after the four leading blank lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReportCase. Without it a failing case would be described by a dump of the object's bytes instead
// of its name.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.name;
}

// The leading :: is needed because plain testing would name stabcheck::testing here. The
// instantiated cases are registered under Reports/ReportTest, so the plain TEST cases further down
// that also say ReportTest form a suite of their own and do not use this fixture.
class ReportTest : public ::testing::TestWithParam<ReportCase> {};

// One pass checks three results of the same run: the exit value, the text and the sound. They are
// EXPECT checks, so a wrong exit value still lets the text and tone be compared.
TEST_P(ReportTest, PrintsArrayAndCounts) {
  const ReportCase& c = GetParam();
  // The counts have to be settled here, as printing does not compute them. For {1, 1, 2, 24} the
  // third row starts with (1*2 - 1*24)/1 = -22, so the first column is 1, 1, -22, 24. Its two sign
  // changes give 2 roots in the RHP and leave 3 - 2 = 1 in the LHP.
  const StabcheckState state = settled_counts(c.coef);
  console::testing::ScriptedConsole scripted("");
  // The report never returns to the lambda, since it finishes through end_program; run hands
  // control back to the test with the exit value, and 0 is the normal end.
  EXPECT_EQ(scripted.run([&](console::Console& con) { print_stability_report(state, con); }), 0);
  // The four line breaks come from the loop of blank lines that follows clear_screen; clearing the
  // screen itself adds nothing to the transcript.
  EXPECT_EQ(scripted.transcript(), "\n\n\n\n" + c.report);
  // Comparing whole vectors also fixes the number of tones: a second tone, or none, fails the
  // test. The floats can be compared exactly because the report passes the same literals.
  const std::vector<platform::RecordingSpeaker::Tone> tone = {{250.0f, 6.0f}};
  EXPECT_EQ(scripted.speaker().tones, tone);
}

// Starts with the blank line printed after the tone and ends with the two blank lines before the
// array, so a case's text continues directly with its first array row.
const char kHeading[] = "\n       Routh-Hurwitz Array\n\n\n";

// The line breaks after the counts depend on the branch taken. With roots in the RHP an extra
// blank line follows the LHP count, so RightHalfPlane has one more than AuxiliaryEquation. In
// ZeroFirstElement row 3 is (0, 6); its first element becomes 1E-05, and row 4 starts with 4 -
// 2*6/1E-05, shown as -1.200E+06. The first column then changes sign twice, giving 2 roots in the
// RHP. In AuxiliaryEquation row 3 vanishes, and the derivative of 2s^2 + 8 puts 4 there, so row 2
// is reported as the auxiliary one.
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
                                           "\n\n"},
        // Coefficients near 1E-05: today's counts are right, so today's report stays, its
        // rounding noise in row 3 included.
        ReportCase{"SmallCoefficientsKeepTodaysReport",
                   {1E-6f, 1E-6f, 2E-6f, 2E-6f, 3E-6f},
                   std::string(kHeading) + " s^ 4  :    1.000E-06    2.000E-06    3.000E-06 \n"
                                           " s^ 3  :    1.000E-06    2.000E-06    0.000E+00 \n"
                                           " s^ 2  :   -2.107E-15    3.000E-06    0.000E+00 \n"
                                           " s^ 1  :    1.424E+03    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :    3.000E-06    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  2  roots in RHP\n\n"
                                           "**  2  roots in LHP\n\n"
                                           "\n"
                                           "\n\n"},
        // (s^2 + 1)^2, miscounted today (2 on the axis, 2 in the LHP): the exact array names
        // its first row of zeros.
        ReportCase{"ExactFirstRowOfZeros",
                   {1, 0, 2, 0, 1},
                   std::string(kHeading) + " s^ 4  :    1.000E+00    2.000E+00    1.000E+00 \n"
                                           " s^ 3  :    4.000E+00    4.000E+00    0.000E+00 \n"
                                           " s^ 2  :    1.000E+00    1.000E+00    0.000E+00 \n"
                                           " s^ 1  :    2.000E+00    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :    1.000E+00    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  Coef. of Auxiliary Eq. :  1 -row\n\n"
                                           "**  4  roots on jw-axis\n\n"
                                           "**  0  roots in LHP\n"
                                           "\n"
                                           "\n\n"},
        // Row 2 = (0, 2, -2) is no row of zeros: its first element becomes epsilon, shown at
        // 1E-05.
        ReportCase{"ExactReplacedFirstElement",
                   {1, 0, 1, 2, 1, -2},
                   std::string(kHeading) + " s^ 5  :    1.000E+00    1.000E+00    1.000E+00 \n"
                                           " s^ 4  :    1.000E-05    2.000E+00   -2.000E+00 \n"
                                           " s^ 3  :   -2.000E+05    2.000E+05    0.000E+00 \n"
                                           " s^ 2  :    2.000E+00   -2.000E+00    0.000E+00 \n"
                                           " s^ 1  :    3.000E+00    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :   -2.000E+00    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  3  roots in RHP\n\n"
                                           "**  2  roots in LHP\n\n"
                                           "\n"
                                           "** 1st element of row  2  is zero\n"
                                           "\n\n"},
        // (s + 4)(s^2 + 1)(s - 2)^2: the jw pair hidden by the replacement in row 2 is counted
        // from the symmetric factor s^2 + 1, without an auxiliary row.
        ReportCase{"ExactSymmetricFactor",
                   {1, 0, -11, 16, -12, 16},
                   std::string(kHeading) + " s^ 5  :    1.000E+00   -1.100E+01   -1.200E+01 \n"
                                           " s^ 4  :    1.000E-05    1.600E+01    1.600E+01 \n"
                                           " s^ 3  :   -1.600E+06   -1.600E+06    0.000E+00 \n"
                                           " s^ 2  :    1.600E+01    1.600E+01    0.000E+00 \n"
                                           " s^ 1  :    8.125E-06    0.000E+00    0.000E+00 \n"
                                           " s^ 0  :    1.600E+01    0.000E+00    0.000E+00 \n"
                                           "\n\n"
                                           "**  2  roots on jw-axis\n\n"
                                           "**  2  roots in RHP\n\n"
                                           "**  1  roots in LHP\n"
                                           "** jw-axis roots counted from the factor symmetric "
                                           "about s = 0\n"
                                           "\n"
                                           "\n"
                                           "** 1st element of row  2  is zero\n"
                                           "\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Typed decimals ---------------------------------------------------------------------------

std::string report_of(const StabcheckState& state) {
  // A new console for each call keeps the transcript down to a single report. Its input is empty
  // because the report reads none.
  console::testing::ScriptedConsole scripted("");
  // Has to be an EXPECT: the ASSERT form returns without a value and would not compile in a
  // function that returns a string.
  EXPECT_EQ(scripted.run([&](console::Console& con) { print_stability_report(state, con); }), 0);
  return scripted.transcript();
}

// Where the single-precision counts of typed decimals are right, the report is the
// single-precision one, rounding noise included, as for the floats themselves; although exactly
// (1E-6 and 2E-6 as typed) row 3 of the first starts with a zero, not with -2.107E-15.
TEST(ReportTest, TypedDecimalsWithRightCountsKeepTodaysReport) {
  // Kept as text because a decimal such as 0.6 has no exact float, and the typed state is to be
  // built from the digits themselves.
  const std::vector<std::vector<std::string>> typed = {
      {"1E-6", "1E-6", "2E-6", "2E-6", "3E-6"},
      {"1", "0.6", "0.11", "0.006"},  // (s + 0.1)(s + 0.2)(s + 0.3)
      {"0.3", "-0.7", "1.1", "2.5", "-0.01"},
  };
  // Takes each polynomial along two routes, once as typed text and once as the floats parsed from
  // that text, and requires the same report from both.
  for (const auto& t : typed) {
    std::vector<float> floats;
    for (const std::string& c : t) floats.push_back(console::parse_typed_number(c).value);
    const StabcheckState state = testing::settled(testing::typed_state(t));
    // Checked separately because equal texts alone would not show which array was printed. The
    // leading coefficient serves as the label, so it should differ between entries.
    EXPECT_FALSE(state.ExactReport) << t[0];
    // This shows that the two reports agree, not what they say. For the first polynomial the text
    // itself is pinned by the case SmallCoefficientsKeepTodaysReport.
    EXPECT_EQ(report_of(state), report_of(settled_counts(floats))) << t[0];
  }
}

// Exact reports of typed values: an element below the float range keeps its exponent; where
// 1E-05 would show row 3 positive against the negative sign counted, epsilon is 10^-6.
TEST(ReportTest, ExactReportsOfTypedValues) {
  // In the first case 1e-300 would become 0 as a float, yet it is a positive first element, so the
  // column 1, 1e-300, 1 has no sign change and both roots are in the LHP. In the second, row 2 is
  // (0, 1, 1). With epsilon 10^-6, row 3 starts with 1 - 1E-05/1E-06 = -9, and the first column
  // has the signs +, +, -, +, -, +. Those four changes give 4 roots in the RHP and 1 in the LHP.
  const struct {
    std::vector<std::string> typed;
    std::string report;
  } cases[] = {
      {{"1", "1e-300", "1"},
       std::string(kHeading) + " s^ 2  :    1.000E+00    1.000E+00 \n"
                               " s^ 1  :    1.000E-300    0.000E+00 \n"
                               " s^ 0  :    1.000E+00    0.000E+00 \n"
                               "\n\n"
                               "**  2  roots in LHP\n"
                               "\n"
                               "\n\n"},
      {{"1e-05", "0", "1", "1", "0", "1"},
       std::string(kHeading) + " s^ 5  :    1.000E-05    1.000E+00    0.000E+00 \n"
                               " s^ 4  :    1.000E-06    1.000E+00    1.000E+00 \n"
                               " s^ 3  :   -9.000E+00   -1.000E+01    0.000E+00 \n"
                               " s^ 2  :    1.000E+00    1.000E+00    0.000E+00 \n"
                               " s^ 1  :   -1.000E+00    0.000E+00    0.000E+00 \n"
                               " s^ 0  :    1.000E+00    0.000E+00    0.000E+00 \n"
                               "\n\n"
                               "**  4  roots in RHP\n\n"
                               "**  1  roots in LHP\n\n"
                               "\n"
                               "** 1st element of row  2  is zero\n"
                               "\n\n"},
  };
  for (const auto& c : cases) {
    const StabcheckState state = testing::settled(testing::typed_state(c.typed));
    // Makes sure the text below comes from the exact array, so that a change in which array is
    // selected is reported as such and not just as a text mismatch.
    EXPECT_TRUE(state.ExactReport) << c.typed[0];
    // The expected texts start at the heading, as in ReportCase, so the four leading blank lines
    // are added here.
    EXPECT_EQ(report_of(state), "\n\n\n\n" + c.report) << c.typed[0];
  }
}

}  // namespace
}  // namespace stabcheck
