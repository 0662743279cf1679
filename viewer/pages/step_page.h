// The step-response page of polepath's viewer (the key T) on the graphics screen: the page's
// lines in the panel's columns (1 to 23), and beside them the picture of y(t) in the plot's own
// frame and mapping with (0, Tend, Ymin, Ymax) as the frame's bounds, the plot's scroll
// included: the curve in the full shade, connected from sample to sample; the final value and
// its 2 % band as dim dotted lines; the time axis (y = 0) and the axis t = 0 dim; the peak
// marked by a small cross and the settling time by a short upright tick on the final value.
// The figures and samples come from the program (LocusExtras, at the viewer's top).
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "viewer/plot/plot_mapping.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The samples a program gives: y at t = tend * i / (kStepSamples - 1), one for every logical
// unit across the frame's width.
inline constexpr int kStepSamples = kMappedWidth + 1;

// The step response as the program tells it.
struct StepPicture {
  std::span<const std::string_view> lines;
  bool has_curve = false;  // false: the lines alone (no response to draw)
  double tend = 1, ymin = -1, ymax = 1;
  bool has_final = false;
  double final_value = 0;
  bool has_peak = false;
  double peak_t = 0, peak_y = 0;
  bool has_settle = false;
  double settle = 0;
  std::span<const double> samples;  // y(0+) first; fewer than two: no curve
};

// The frame of the picture: (0, Tend, Ymin, Ymax) as floats.
PlotFrame step_frame(const StepPicture& picture);

// The picture alone, drawn into the plot area of a cleared graphics screen.
void draw_step_picture(platform::Screen& screen, const GraphicsWindow& window,
                       const StepPicture& picture);

// The page: the graphics screen cleared, the heading, the lines through the console (so that a
// transcript holds them), the picture, and on row 25 the keys.
void show_step_page(console::Console& console, const ViewerState& state,
                    const StepPicture& picture);

}  // namespace viewer
