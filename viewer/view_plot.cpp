/*
 * Runs one visit of the plot: a single request built from the arguments goes first to the drawing,
 * then to the browse loop, with `state` shared by both, and the redraw question follows.
 */
#include "viewer/view_plot.h"

#include "viewer/browse_points.h"
#include "viewer/plot/draw_plot.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

bool ask_redraw(console::Console& console) {
  console.locate(25, 40);
  const std::string answer = console.input_text("Redrawing ? Type Y if yes ");
  set_screen_mode(console, 0, 0);
  console.set_width(80);
  // input_text has already taken off outer blanks and quotes: "  y " passes, "yes" does not.
  return answer == "Y" || answer == "y";
}

bool view_plot(console::Console& console, ViewerState& state, const ViewerProfile& profile,
               std::span<const PlotPoint> points, int count, std::string_view title,
               ReadoutMode mode, float pi, LocusExtras* extras) {
  const PlotRequest request{points, count, title, mode, pi};
  draw_plot(console, state, profile, request);
  browse_points(console, state, profile, request, extras);
  return ask_redraw(console);
}

}  // namespace viewer
