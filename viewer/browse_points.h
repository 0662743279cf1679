// The cursor browser: the key loop and the cursor steps (the panel: readout.h; the viewer's
// other keys: viewer_keys.h).
#pragma once

#include <string_view>

#include "console/console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"
#include "viewer/viewer_keys.h"

namespace viewer {

// Puts the cursor on point 1 and lets the picture be shown, then handles keys until ESC: the
// arrows move the cursor (a zoomed window following it), D or d turns the design lines on or
// off and G or g the damping and frequency grid where the profile has them, + or = zooms in
// on the cursor's point and - back out (all off at every visit's start), S or s saves the
// plot as files (plot_file.h); where the profile has them and the program gives `extras`,
// L or l shows the landmark page, Z or z asks for a damping ratio and shows its page (both
// locus_pages.h), M or m turns the landmarks' marks on or off (locus_marks.h); every key but
// ESC prints the panel. ESC sounds 350 Hz for 5 ticks.
void browse_points(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                   const PlotRequest& request, LocusExtras* extras = nullptr);

// The start of browsing, as browse_points begins: the cursor drawn on point 1, the design
// lines off, the first window, the profile's overlays (grid, marks) registered in `overlays`
// and off.
void start_browsing(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                    VisitOverlays& overlays);

// One step for the scan code of an extended key: right arrow +1, left arrow -1, anything else
// nothing. A step past either end sounds 250 Hz for 0.7 ticks and keeps the end point.
void move_cursor(console::Console& console, ViewerState& state, int code);

}  // namespace viewer
