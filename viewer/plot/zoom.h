// Zoom: the keys + and - walk a stack of windows of the data plane, each half as wide and high
// as the one before and centred on the cursor's point, down to 2^-20 of the first. Each window
// is drawn by the plot's own scaling: its 10 % margins and mapping, applied to the window
// instead of the points' extent. Points outside the window are not drawn; the cursor still
// walks every point, and a step to one outside moves the window to centre it. While zoomed,
// and while equal scale is on, two lines above the panel give the window's X and Y range.
#pragma once

#include "console/console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The window a frame shows: its range before the margins.
DataWindow window_of(const PlotFrame& frame);
// (frame_of, the frame of a window, is the plot's own: plot_mapping.h.)
// Half as wide and high as `window`, centred on (x, y).
DataWindow zoomed_window(const DataWindow& window, float x, float y);
// As wide and high as `window`, centred on (x, y).
DataWindow centred_window(const DataWindow& window, float x, float y);

// The first window, that of the frame the scan made: at every visit's start.
void start_zoom(ZoomState& zoom, const PlotFrame& first_frame);

// +: the next window, centred on the cursor's point, drawn with the plot again; nothing at the
// smallest window, or where the point or the window would not be finite.
void zoom_in(console::Console& console, ViewerState& state, const PlotRequest& request);
// -: back to the window before; nothing at the first.
void zoom_out(console::Console& console, ViewerState& state, const PlotRequest& request);
// After a cursor step: while zoomed, a point outside the window moves the window to centre it.
void follow_cursor(console::Console& console, ViewerState& state, const PlotRequest& request);

// `window` widened in one direction about its centre so that, through the plot's mapping in the
// graphics window `graphics`, a data unit spans as many terminal pixels across as down in cells
// of cell_width by cell_height pixels (the 640 x 200 screen shown over the 80 x 25 cells);
// `window` itself where the widened one would not be drawable.
DataWindow equal_scale_window(const DataWindow& window, const GraphicsWindow& graphics,
                              int cell_width, int cell_height);

// E: equal scale on, every window shown widened (equal_scale_window) in the cells of the
// terminal's display, and the window's ranges shown; or off again, the plot as it was.
void toggle_equal_scale(console::Console& console, ViewerState& state, const PlotRequest& request);

}  // namespace viewer
