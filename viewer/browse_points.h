// The cursor browser: the key loop, the cursor steps, the readout panel, and the polar form
// of a point.
#pragma once

#include <string_view>

#include "console/console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// Puts the cursor on point 1 and lets the picture be shown, then handles keys until ESC: the
// arrows move the cursor (a zoomed window following it), D or d turns the design lines on or
// off and G or g the damping and frequency grid where the profile has them, + or = zooms in
// on the cursor's point and - back out (all off at every visit's start), S or s saves the
// plot as files (plot_file.h); where the profile has them and the request gives LocusExtras,
// L or l shows the landmark page, Z or z asks for a damping ratio and shows its page (both
// locus_pages.h), M or m turns the landmarks' marks on or off (locus_marks.h); every key but
// ESC prints the panel. ESC sounds 350 Hz for 5 ticks.
void browse_points(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                   const PlotRequest& request);

// The start of browsing, as browse_points begins: the cursor drawn on point 1, the design
// lines off, the first window, the profile's overlays (grid, marks) registered and off.
void start_browsing(console::Console& console, ViewerState& state, const ViewerProfile& profile);

// One step for the scan code of an extended key: right arrow +1, left arrow -1, anything else
// nothing. A step past either end sounds 250 Hz for 0.7 ticks and keeps the end point.
void move_cursor(console::Console& console, ViewerState& state, int code);

// Prints the panel for the current point over the previous one, with the design lines under
// it while they are on; nothing when there are no points.
void show_readout(console::Console& console, const ViewerState& state, const ViewerProfile& profile,
                  const PlotRequest& request);

struct Polar {
  float r = 0;
  float a = 0;  // degrees, from -90 to 270
};

// The radius and the angle in degrees of (x, y), each step rounded to float. Where x * x + y * y
// overflows, or underflows to 0 for a point off the origin, the radius is hypot in double
// rounded to float (infinite when even that is beyond the float range).
Polar polar_of(float x, float y, float pi);

}  // namespace viewer
