// The plot's mapping: the frame of a window of the data plane with its margins, the frame of
// the points, and a data point's place in logical window units through a frame.
#pragma once

#include <span>

#include "viewer/plot/plot_types.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The share of a window's width and of its height added as a margin on each side of its frame.
inline constexpr float kFrameMargin = 0.1f;
// The frame of a window of the data plane: its range with the margins added.
PlotFrame frame_of(const DataWindow& window);

// The bounds of entries 1 to count and of the origin, widened by 10 % on every side. A
// direction with a zero range takes the range of the other, centred on zero; when both are
// zero, both run from -1 to 1.
PlotFrame scan_frame(std::span<const PlotPoint> points, int count);

// The logical window position of a data point: x_min maps to -160 and x_max to 320, y_min to
// 201 and y_max to -159, so the frame spans kMappedWidth by kMappedHeight window units.
inline constexpr int kMappedWidth = 480;
inline constexpr int kMappedHeight = 360;
ScreenPoint map_to_screen(const PlotFrame& frame, float x, float y);

}  // namespace viewer
