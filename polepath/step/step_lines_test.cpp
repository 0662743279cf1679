/*
 * Checks step_page_lines by comparing whole pages as lists of strings, so a missing, surplus or
 * misplaced line fails as surely as a wrong digit. The first test covers the page of figures in
 * each of its forms, the second the remaining statuses.
 */
#include "polepath/step/step_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polepath::step {
namespace {

using Lines = std::vector<std::string>;

Lines lines_of(const StepPage& page, std::string_view gain) {
  std::array<LineText, kMaxStepLines> lines;
  const int count = step_page_lines(page, gain, lines);
  Lines out;
  // Copies each text into a string of its own, since the array ends with this function.
  for (int i = 0; i < count; ++i) out.emplace_back(lines[i].view());
  return out;
}

// The decimal point falls after the first of the four digits: 5100 with exponent -2 and the sign
// set prints as -5.100E-02.
Figure value(bool negative, int digits, int exponent) {
  return {FigureForm::kValue, {negative, digits, exponent}};
}

TEST(StepLines, FiguresInTheirMasksDashesAndUndecided) {
  StepPage page;
  page.status = StepStatus::kFigures;
  page.final_value = value(false, 5000, -1);
  page.rise = value(false, 1099, 0);
  page.peak_t = {FigureForm::kDash, {}};
  page.peak_y = value(false, 5000, -1);
  page.overshoot = {FigureForm::kValue, {false, 16303}};
  // 12345.678 takes nine characters where the mask has eight; it is expected whole, with a percent
  // sign in front, not cut.
  page.undershoot = {FigureForm::kValue, {false, 12345678}};  // too wide for its mask
  // An empty Figure has the form kNotDecided by default.
  page.settle = {};
  page.tend = value(false, 5000, 0);
  page.ymin = value(true, 5100, -2);
  page.ymax = value(false, 5610, -1);
  EXPECT_EQ(lines_of(page, "1.5"),
            (Lines{"K      = 1.5", "Final  =  5.000E-01", "Rise   =  1.099E+00", "PeakT  = -",
                   "PeakY  =  5.000E-01", "OS %   =   16.303", "US %   = %12345.678",
                   "Settle = not decided", "Tend   =  5.000E+00", "Ymin   = -5.100E-02",
                   "Ymax   =  5.610E-01"}));
}

TEST(StepLines, ResponsesWithoutFigures) {
  // One page serves every case below, so a field set for one case stays set for the next until it
  // is changed.
  StepPage page;
  page.tend = value(false, 2000, 0);
  page.ymin = value(true, 1000, 0);
  page.ymax = value(false, 1000, 0);
  const Lines axes = {"Tend   =  2.000E+00", "Ymin   = -1.000E+00", "Ymax   =  1.000E+00"};
  const auto with_axes = [&](Lines head) {
    head.insert(head.end(), axes.begin(), axes.end());
    return head;
  };
  page.status = StepStatus::kUnstable;
  EXPECT_EQ(lines_of(page, "8"), with_axes({"K      = 8", "Final  = none", "unstable"}));
  page.status = StepStatus::kOnAxis;
  page.hidden_unstable = true;
  EXPECT_EQ(lines_of(page, "6"),
            with_axes({"K      = 6", "not internally stable", "Final  = none", "on the jw-axis"}));
  // Left set, this would add the stability line to every later page.
  page.hidden_unstable = false;
  page.status = StepStatus::kZeroOutput;
  page.final_value = value(false, 0, 0);
  EXPECT_EQ(lines_of(page, "0"),
            with_axes({"K      = 0", "Final  =  0.000E+00", "y = 0 for all t"}));
  // The axes are still set from above, yet this page and the two after it must not print them.
  page.status = StepStatus::kImproper;
  EXPECT_EQ(lines_of(page, "-1"), (Lines{"K      = -1", "impulse at t = 0"}));
  page.status = StepStatus::kNoLoop;
  EXPECT_EQ(lines_of(page, "2"), (Lines{"K      = 2", "no closed loop"}));
  page.status = StepStatus::kNotDecided;
  EXPECT_EQ(lines_of(page, "2"), (Lines{"K      = 2", "not decided"}));
}

}  // namespace
}  // namespace polepath::step
