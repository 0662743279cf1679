// The plot drawn whole: the frame of the points and their screen positions (plot_mapping.h),
// and the picture from the graphics screen to the two hint lines.
#pragma once

#include "console/console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// Rebuilds the frame, the screen points and the cursor sprite, and draws the whole plot:
// heading, title, axes, dots, the cursor cross and the two hints. The exit hint's newline
// scrolls the screen up by one text row. A frame bound, span or screen position beyond the
// float range ends the program with "Overflow" before anything is drawn.
void draw_plot(console::Console& console, ViewerState& state, const ViewerProfile& profile,
               const PlotRequest& request);

}  // namespace viewer
