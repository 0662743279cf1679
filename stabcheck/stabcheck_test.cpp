/*
 * Runs the whole program on scripted input and compares what it printed, the status it returned
 * and, for one run, the tones it sounded. Each script is the order, then the coefficients from the
 * highest power down, with one more line for every answer that is refused. The transcript holds
 * the prompts together with the typed answers, so a changed prompt, an extra question or a
 * different order of questions breaks the comparison.
 */
#include "stabcheck/stabcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_console.h"

namespace stabcheck {
namespace {

using console::testing::ScriptedConsole;

const char kTitle[] =
    "\n"
    "     Routh-Hurwitz Criterion\n"
    "     =======================\n"
    "\n";

// Printed once an order has been accepted, so in an expected dialogue it follows the last order
// prompt and not the refused ones.
const char kCoefHeading[] =
    "\n"
    "* Coef. of Polynomial from highest order *\n"
    "\n";

// The whole run for s^3 + 6s^2 + 11s + 6 = (s + 1)(s + 2)(s + 3).
const std::string kStableRun = std::string(kTitle) + "* Order of Polynomial : ? 3\n" +
                               kCoefHeading +
                               "  C 3  : ? 1\n"
                               "  C 2  : ? 6\n"
                               "  C 1  : ? 11\n"
                               "  C 0  : ? 6\n"
                               "\n"
                               "\n\n\n\n"
                               "\n"
                               "       Routh-Hurwitz Array\n"
                               "\n\n"
                               " s^ 3  :    1.000E+00    1.100E+01 \n"
                               " s^ 2  :    6.000E+00    6.000E+00 \n"
                               " s^ 1  :    1.000E+01    0.000E+00 \n"
                               " s^ 0  :    6.000E+00    0.000E+00 \n"
                               "\n\n"
                               "**  3  roots in LHP\n"
                               "\n"
                               "\n\n";

// Row s^1 starts with 10 because (6 * 11 - 1 * 6) / 6 = 10. The first column 1, 6, 10, 6 has no
// sign change, which puts all three roots in the left half-plane.
TEST(Stabcheck, RunsTheDialogueAndReport) {
  ScriptedConsole scripted("3\n1\n6\n11\n6\n");
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  EXPECT_EQ(scripted.transcript(), kStableRun);
  // Comparing the whole list also fails when a second tone is sounded.
  const std::vector<platform::RecordingSpeaker::Tone> tone = {{250.0f, 6.0f}};
  EXPECT_EQ(scripted.speaker().tones, tone);
}

TEST(Stabcheck, RefusesBadOrdersAndAZeroLeadingCoefficient) {
  // The first four answers are refused as orders and 2 is accepted. The next 0 is refused as the
  // leading coefficient, while the later 0 for C 1 is accepted, since the zero check applies to k
  // = 1 alone.
  ScriptedConsole scripted("0\n8\n2.5\n-1\n2\n0\n1\n0\n3\n");
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  const std::string refused = "Order must be a whole number from 1 to 7\n";
  const std::string dialogue =
      std::string(kTitle) + "* Order of Polynomial : ? 0\n" + refused +
      "* Order of Polynomial : ? 8\n" + refused + "* Order of Polynomial : ? 2.5\n" + refused +
      "* Order of Polynomial : ? -1\n" + refused + "* Order of Polynomial : ? 2\n" + kCoefHeading +
      "  C 2  : ? 0\n"
      "The highest-order coefficient must not be zero\n"
      "  C 2  : ? 1\n"
      "  C 1  : ? 0\n"
      "  C 0  : ? 3\n"
      "\n";
  // Just the dialogue is compared, up to the blank line after the last coefficient. A transcript
  // that ends early fails too, because substr then returns a shorter string.
  EXPECT_EQ(scripted.transcript().substr(0, dialogue.size()), dialogue);
  // s^2 + 3: a row of zeros at s^1, two roots on the jw-axis.
  EXPECT_NE(scripted.transcript().find("**  2  roots on jw-axis\n"), std::string::npos);
}

// Keyed on the typed value: 1e-50 is no zero although its float is, and 0.0E+5 is a zero.
TEST(Stabcheck, ZeroLeadingCoefficientIsTheTypedValue) {
  // The float of 1e-50 is 0, so the single-precision array is not built and the report has to come
  // from the exact one.
  ScriptedConsole scripted("2\n0.0E+5\n1e-50\n1\n1\n");
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  const std::string dialogue = std::string(kTitle) + "* Order of Polynomial : ? 2\n" +
                               kCoefHeading +
                               "  C 2  : ? 0.0E+5\n"
                               "The highest-order coefficient must not be zero\n"
                               "  C 2  : ? 1e-50\n"
                               "  C 1  : ? 1\n"
                               "  C 0  : ? 1\n";
  EXPECT_EQ(scripted.transcript().substr(0, dialogue.size()), dialogue);
  // 1e-50 s^2 + s + 1: both roots in the LHP, the array shown from its exact values.
  EXPECT_NE(scripted.transcript().find(" s^ 2  :    1.000E-50    1.000E+00 \n"), std::string::npos);
  // The exact first column is 1e-50, 1, 1: no sign change, so both roots are on the left.
  EXPECT_NE(scripted.transcript().find("**  2  roots in LHP\n"), std::string::npos);
}

// The order too is taken as typed: 3.0000001 rounds to the float 3 but is no whole number.
TEST(Stabcheck, OrderMustBeWholeAsTyped) {
  // 30E-1 is accepted although it is written with an exponent: ask_order looks at the parsed
  // number, which must come out as the single digit 3 with exponent 0.
  ScriptedConsole scripted("3.0000001\n30E-1\n1\n6\n11\n6\n");
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  EXPECT_NE(scripted.transcript().find("* Order of Polynomial : ? 3.0000001\n"
                                       "Order must be a whole number from 1 to 7\n"
                                       "* Order of Polynomial : ? 30E-1\n"),
            std::string::npos);
  // Shows that the order became 3, with the four remaining lines read as its coefficients.
  EXPECT_NE(scripted.transcript().find("**  3  roots in LHP\n"), std::string::npos);
}

TEST(Stabcheck, EndOfInputAtAPromptEndsWithStatusOne) {
  // The empty script ends at the order prompt. The other gives order 3 but two of its four
  // coefficients, so it ends at the prompt for C 1.
  for (const char* input : {"", "3\n1\n6\n"}) {
    ScriptedConsole scripted(input);
    EXPECT_EQ(scripted.run(&stabcheck_main), 1) << "input \"" << input << "\"";
    EXPECT_FALSE(scripted.note().empty());
    // Input ran out while questions were still being asked, so no part of the array may have been
    // printed.
    EXPECT_EQ(scripted.transcript().find("Routh-Hurwitz Array"), std::string::npos);
  }
}

}  // namespace
}  // namespace stabcheck
