// The plot drawn again while browsing, for a zoom or an overlay: what lay under the plot put
// back, the plot's own axes and dots for the frame shown, then every overlay that is on. The
// caller takes the cursor off first (before it changes the frame or the screen points) and puts
// it back after.
#pragma once

#include "console/console.h"
#include "platform/screen/screen.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The cursor of the current point, drawn or erased by the same XOR; nothing without points.
void xor_cursor(platform::Screen& screen, const ViewerState& state);

// Draws the plot area again for `state.frame` and `state.points`, the cursor off: at the first
// window every dot and both axes, as the plot was first drawn; in a zoomed one only what lies
// inside it. Nothing outside the plot area changes.
void draw_plot_again(platform::Screen& screen, const ViewerState& state,
                     const PlotRequest& request);

// Turns overlay `id` on, or off again, and draws the plot again with it (draw_plot_again), the
// cursor taken off meanwhile; nothing for an id that is not registered. The overlays are never
// erased pixel by pixel, so one taken off leaves every pixel as if it had never been on.
void toggle_overlay(console::Console& console, ViewerState& state, const PlotRequest& request,
                    int id);

}  // namespace viewer
