// The text of the step-response page, one figure a line as `LABEL  = value`, the label in a
// field of six from column 1, values in "##.###^^^^" and percentages in "####.###" as the
// console's masks print them:
//   "K      = 4", "Final  =  5.000E-01", "PeakT  = -", "OS %   =   16.303",
//   "Settle = not decided", "Final  = none", "unstable".
#pragma once

#include <array>
#include <string_view>

#include "polepath/landmarks/landmark_lines.h"
#include "polepath/step/step_page.h"

namespace polepath::step {

using landmarks::LineText;

// K, a line of internal stability, Final to Settle, Tend, Ymin and Ymax.
inline constexpr int kMaxStepLines = 13;

// The lines of the page, K first with `gain` as its value (the digits the caller gives);
// returns how many were written.
int step_page_lines(const StepPage& page, std::string_view gain,
                    std::array<LineText, kMaxStepLines>& out);

}  // namespace polepath::step
