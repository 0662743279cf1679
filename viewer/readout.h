// The readout panel of the browse loop: the current point's values under "* Data ::", with
// the design lines (damping ratio, natural frequency, overshoot) under them while they are on,
// and the polar form of a point.
#pragma once

#include "console/console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// Prints the panel for the current point over the previous one, with the design lines under
// it while they are on; nothing when there are no points.
void show_readout(console::Console& console, const ViewerState& state, const ViewerProfile& profile,
                  const PlotRequest& request);

// Blanks the cells of the design lines on the Screen only, as if they had never been printed;
// the transcript keeps what it has written.
void clear_design_lines(platform::Screen& screen, const ViewerProfile& profile);

struct Polar {
  float r = 0;
  float a = 0;  // degrees, from -90 to 270
};

// The radius and the angle in degrees of (x, y), each step rounded to float. Where x * x + y * y
// overflows, or underflows to 0 for a point off the origin, the radius is hypot in double
// rounded to float (infinite when even that is beyond the float range).
Polar polar_of(float x, float y, float pi);

}  // namespace viewer
