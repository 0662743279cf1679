// The unit-step response of the closed loop T(s) = K N(s)/(D(s) + K N(s)) as its page shows it:
// every figure already rounded to the digits its mask shows, or `-` where it is not defined, or
// `not decided`; and the curve's samples for the picture. The exact module fills it, the viewer
// only prints and draws it. Fixed sizes, no allocation.
#pragma once

#include <array>

#include "polepath/landmarks/landmark_page.h"

namespace polepath::step {

using landmarks::ShownAngle;
using landmarks::ShownValue;

// A percentage through "####.###": thousandths of a percent, as an angle's thousandths of a
// degree.
using ShownPercent = landmarks::ShownAngle;

enum class FigureForm : unsigned char {
  kValue,       // the value
  kDash,        // not defined for this response: `-`
  kNotDecided,  // not decided by the deadline: `not decided`
};

struct Figure {
  FigureForm form = FigureForm::kNotDecided;
  ShownValue value;

  bool operator==(const Figure&) const = default;
};

struct PercentFigure {
  FigureForm form = FigureForm::kNotDecided;
  ShownPercent value;

  bool operator==(const PercentFigure&) const = default;
};

enum class StepStatus : unsigned char {
  kFigures,     // a stable loop: every figure below
  kUnstable,    // a closed-loop root in the right half-plane: no final value
  kOnAxis,      // a closed-loop root on the jw-axis, none to its right: no final value
  kZeroOutput,  // K = 0 or N(s) = 0: y(t) = 0 for all t
  kImproper,    // the degree of D + K N drops below that of N: an impulse at t = 0, no curve
  kNoLoop,      // D + K N is identically zero: no closed loop
  kNotDecided,  // the closed-loop roots were not isolated by the deadline
};

// The most samples of the curve the page holds.
inline constexpr int kMaxStepSamples = 1024;

struct StepPage {
  StepStatus status = StepStatus::kNotDecided;
  // A root of both N(s) and D(s) in the closed right half-plane: the response hides it.
  bool hidden_unstable = false;

  // The figures of kFigures (Final to Settle), in the order of the page; Final also for
  // kZeroOutput.
  Figure final_value, rise, peak_t, peak_y;
  PercentFigure overshoot, undershoot;
  Figure settle;
  // The picture's axes, for every status with a curve: time from 0 to Tend, output from Ymin
  // to Ymax.
  Figure tend, ymin, ymax;

  // Where to draw, near enough: the doubles nearest to the picture's axes and to the final
  // value, the peak and the settling time (0 where the page has none).
  double tend_at = 1, ymin_at = -1, ymax_at = 1;
  double final_at = 0, peak_t_at = 0, peak_y_at = 0, settle_at = 0;
  bool has_final = false, has_peak = false, has_settle = false;

  // y(t) at t = tend_at * i / (sample_count - 1), i = 0 .. sample_count - 1 (0 samples for a
  // page without a curve); y(0) is the value just after the step, y(0+).
  int sample_count = 0;
  std::array<double, kMaxStepSamples> samples{};
};

}  // namespace polepath::step
