// For polepath's tests: the program's dialogue run on a state the test keeps, so that the test
// can examine what the run left in it (the coefficients, the swept points): polepath_main's
// steps once, from the banner to the title and, where asked, through the plot, without the
// landmarks of the keys L, M and Z.
#pragma once

#include "console/console.h"
#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/polepath.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/lanes/sweep_searches.h"
#include "polepath/search/table_sizes.h"
#include "polepath/truth/poly_solver.h"

namespace polepath::testing {

// Where the dialogue stops: once the title is typed, or once the plot is left.
enum class DialogueEnd { kAtTheTitle, kAfterThePlot };

// The program for a console's run: the transfer function read, the roots listed for the typed
// gains, one sweep, the title, and the plot where `end` says so.
inline auto polepath_dialogue(PolepathState& state, DialogueEnd end) {
  return [&state, end](console::Console& console) {
    const PolySolver solver{kMaxOrder};
    SweepSearches searches;
    read_transfer_function(state, console);
    root_listing(state, solver, console);
    gain_sweep(state, searches, solver, console);
    ask_title(state, console);
    if (end == DialogueEnd::kAfterThePlot) show_locus(state, console);
  };
}

}  // namespace polepath::testing
