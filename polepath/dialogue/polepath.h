// The root-locus program: the transfer function G(s) = N(s)/D(s) typed once, closed-loop roots
// listed for typed gains, a gain range swept into the locus, and the plot.
#pragma once

#include <functional>

#include "console/console.h"
#include "polepath/dialogue/locus_landmarks.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/truth/poly_solver.h"

namespace polepath {

// The whole dialogue, from the banner to the end of the program.
void polepath_main(console::Console& console);

// The same, with the landmark pages given `budget`.
void run_polepath(console::Console& console, const PageBudget& budget);

// Runs `work`; where the exact module cannot go on (ExactAborted), the program ends through
// the console's fatal end with its message.
void end_fatally_on_exact_abort(console::Console& console, const std::function<void()>& work);

// The banner and the orders and coefficients of N(s) and D(s); sets n.
void read_transfer_function(PolepathState& state, console::Console& console);

// Lists the roots for typed gains while the user answers "Y" or "y".
void root_listing(PolepathState& state, const PolySolver& solver, console::Console& console);

// The title prompt between its two tones.
void ask_title(PolepathState& state, console::Console& console);

// Hands the swept points to the plot, with the landmarks for the keys L, M and Z where they
// are given; true when the user wants a new sweep.
bool show_locus(PolepathState& state, console::Console& console,
                viewer::LocusExtras* landmarks = nullptr);

}  // namespace polepath
