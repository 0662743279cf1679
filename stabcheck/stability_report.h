// The stability report: the printed Routh-Hurwitz array and the numbers of roots in the right
// half-plane, on the jw-axis and in the left half-plane.
#pragma once

#include "console/console.h"
#include "stabcheck/stabcheck_state.h"

namespace stabcheck {

// Clears the screen, sounds the report's tone, prints the array and the counts that
// settle_counts chose (the single-precision ones, or the exact ones when those differ), and ends
// the program through console.end_program().
[[noreturn]] void print_stability_report(const StabcheckState& state, console::Console& console);

}  // namespace stabcheck
