// For tests: the unit-step response of the closed loop T(s) = K N(s)/(D(s) + K N(s)) and its
// figures, found independently of the exact module: the loop as a state-space system in
// companion form, stepped over a fine grid by the exponential of its matrix in long double
// (64-bit significand), every crossing and turning point refined by bisection on the Taylor
// series of y (or y') about the grid point before it. No roots or residues enter y(t): a
// repeated closed-loop root needs nothing of its own. The roots (Aberth's, long double) only
// say whether the loop is stable and how long it takes to settle.
#pragma once

#include <string>
#include <vector>

namespace polepath::testing {

// A figure with the bound of its error; not known where the reference cannot decide what the
// figure is (a touching extremum, a tie, a crossing past the reference's horizon).
struct ReferenceFigure {
  bool known = false;
  long double value = 0;
  long double error = 0;
};

enum class ReferenceStatus {
  kFigures,     // every closed-loop root clearly in the left half-plane
  kUnstable,    // a root clearly in the right half-plane
  kZeroOutput,  // K N(s) is zero
  kUndecided,   // a root too near the jw-axis to tell, or a loop the reference does not step
};

struct ReferenceStep {
  ReferenceStatus status = ReferenceStatus::kUndecided;
  long double final_value = 0;
  // PeakT is `-`: the largest |y| is only approached as t grows (then PeakY is |final|).
  bool peak_at_infinity = false;
  // The figures of a stable loop; Rise, OS, US and Settle are not defined for a final value 0.
  ReferenceFigure final_figure, rise, peak_t, peak_y, overshoot, undershoot, settle;
  ReferenceFigure tend, ymin, ymax;
};

// The response for N and D as typed (ascending decimal texts, the exact decimals' nearest long
// doubles) at the gain K.
ReferenceStep reference_step(const std::vector<std::string>& n, const std::vector<std::string>& d,
                             float gain);

}  // namespace polepath::testing
