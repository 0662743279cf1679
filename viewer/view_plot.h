// The plot viewer shared by polepath and scatterview: the points drawn as dots with axes, a
// cursor walked along them with the arrow keys, a readout panel, and the redraw question.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "viewer/plot/plot_types.h"

namespace viewer {

struct ViewerProfile;  // the per-program settings; see viewer_profile.h
struct ViewerState;    // the viewer's own tables; see viewer_state.h
class LocusExtras;     // what the program tells of its locus; see locus_extras.h

// At row 25, column 40 asks "Redrawing ? Type Y if yes ", then returns to the 80-column text
// screen. True for exactly "Y" or "y".
bool ask_redraw(console::Console& console);

// Draws the points (entries 1 to count of `points`, entry 0 unused; count at most
// kMaxPlotPoints), lets the user browse them until ESC and asks "Redrawing ? Type Y if yes ".
// Returns true for exactly "Y" or "y"; either way the screen is left cleared in 80-column
// text mode. `pi` is read by the polar readout only; `extras`, where the program gives them,
// serve the keys L, M and Z.
bool view_plot(console::Console& console, ViewerState& state, const ViewerProfile& profile,
               std::span<const PlotPoint> points, int count, std::string_view title,
               ReadoutMode mode, float pi, LocusExtras* extras = nullptr);

}  // namespace viewer
