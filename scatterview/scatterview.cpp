/*
 * Runs a dot plot session over one state object. The data file is read once, ahead of the loop, so
 * a redraw shows the same points and only the title and readout mode are asked again. The viewer's
 * result decides between another pass and the end.
 */
#include "scatterview/scatterview.h"

#include <memory>

#include "scatterview/data_file.h"
#include "viewer/plot/viewer_profile.h"

namespace scatterview {

using console::Ending;

void start_up(console::Console& console, ScatterviewState& state) {
  console.clear_screen();
  console.tone(250, 5);
  console.blank_line();
  console.blank_line();
  console.print_text("          *   2D Dot Plot  *", Ending::kNewline);
  console.blank_line();
  console.tone(250, 5);
  console.blank_line();
  const std::string name = console.input_text(" ** Input data file: xxx.DAT");
  // The name goes on as typed: DATA1 is not turned into DATA1.DAT.
  read_data_file(console, state, name);
}

viewer::ReadoutMode readout_mode_for(std::string_view answer) {
  // The whole answer must match, so "Polar" gives the rectangular readout.
  return answer == "P" || answer == "p" ? viewer::ReadoutMode::kPolar
                                        : viewer::ReadoutMode::kRectangular;
}

viewer::ReadoutMode ask_plot_questions(console::Console& console, ScatterviewState& state) {
  console.blank_line();
  state.PlotTitle = console.input_text("      Title of Plot   : ");
  console.tone(350, 7);
  console.blank_line();
  console.print_text("  **  Polar or Rec. Plot ? **", Ending::kNewline);
  console.blank_line();
  return readout_mode_for(console.input_text("           Enter P or R "));
}

void scatterview_main(console::Console& console) {
  // The tables live for the whole run; allocated once, off the stack.
  const auto state = std::make_unique<ScatterviewState>();
  start_up(console, *state);
  for (;;) {
    const viewer::ReadoutMode mode = ask_plot_questions(console, *state);
    if (!viewer::view_plot(console, state->viewer, viewer::kScatterviewProfile, state->PlotPoints,
                           kPointCount, state->PlotTitle, mode, state->pi)) {
      // The loop has no other exit: if this call returned, the questions would be asked again.
      console.end_program();
    }
  }
}

}  // namespace scatterview
