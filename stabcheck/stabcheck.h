// The stabcheck program: asks for a polynomial of order 1 to 7, builds its Routh-Hurwitz array
// and reports how many of its roots lie in the right half-plane, on the jw-axis and in the left
// half-plane.
#pragma once

#include "console/console.h"
#include "stabcheck/stabcheck_state.h"

namespace stabcheck {

// The title and the questions: fills N, Coef(1) to Coef(N + 1) and the typed values
// Exact.Coef(1) to Exact.Coef(N + 1). An order that is not a whole number from 1 to 7, and a
// highest-order coefficient typed as zero, are refused and asked again.
void ask_polynomial(StabcheckState& state, console::Console& console);

// The whole program, from the title to the end of the report.
void stabcheck_main(console::Console& console);

}  // namespace stabcheck
