// The scatterview program: reads 100 (x, y) points once from a data file named by the user,
// then asks for a title and a polar or rectangular readout and shows the points in the plot
// viewer, again and again while the user asks for a redraw.
#pragma once

#include <string_view>

#include "console/console.h"
#include "scatterview/scatterview_state.h"
#include "viewer/view_plot.h"

namespace scatterview {

// The start-up screen, the file question and the reading of the file; a file that cannot be
// read ends the program through console.fatal_error.
void start_up(console::Console& console, ScatterviewState& state);

// `Polar` for exactly "P" or "p", `Rectangular` for any other answer.
viewer::ReadoutMode readout_mode_for(std::string_view answer);

// The two questions before every plot: sets PlotTitle and returns the readout mode.
viewer::ReadoutMode ask_plot_questions(console::Console& console, ScatterviewState& state);

// The whole program, from the start-up screen to the end.
void scatterview_main(console::Console& console);

}  // namespace scatterview
