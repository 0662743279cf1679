// The counts that the report gives: those of the single-precision array where they are right,
// else those of the exact array.
#pragma once

#include "console/console.h"
#include "stabcheck/stabcheck_state.h"

namespace stabcheck {

// After build_routh_array: forms the single-precision counts, builds the exact array from the
// typed coefficients and counts it (through the symmetric factor where a replaced first element
// hides roots on the jw-axis), and sets ExactReport when the two disagree. The exact report's
// elements are then rounded to floats; one beyond the float range ends the program through
// console.fatal_error("Overflow").
void settle_counts(StabcheckState& state, console::Console& console);

}  // namespace stabcheck
