// The plot area as the screen shows it: the pixels of the frame after the one-row scroll of
// the hints, what lies there under the plot (the texts printed before the axes), and the
// plot's own layer drawn in it for a frame: the axes as lines, the dots as points.
#pragma once

#include <span>

#include "platform/screen/screen.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The pixel rows by which the hints' scroll moves the plot up.
inline constexpr int kScrolledRows = platform::kCellPixels;

// A pixel position as pixel_column and pixel_row give it (whole numbers as floats; far off the
// plane, or not finite, for positions that are).
struct PixelPos {
  float x = 0;
  float y = 0;
};

// The pixel of a logical position, `rows_up` rows above where the window puts it.
PixelPos pixel_of(const GraphicsWindow& window, ScreenPoint p, int rows_up);

// The frame's pixels as shown, `rows_up` rows above the window mapping of its logical corners.
PixelRect plot_area(const GraphicsWindow& window, int rows_up);

// Puts back into the area what lies there under the plot: only text is printed before the
// axes are drawn (a long title reaches into the area), so each pixel takes the glyph of the
// character printed into its cell, which the Screen keeps and moves with the scroll; every
// other pixel is cleared.
void draw_background(platform::Screen& screen, PixelRect area);

// The axes and the dots of entries 1 to count for `frame`, `rows_up` rows above the window
// mapping of `points` (the screen positions through `frame`). Without `window` every dot and
// both axes are drawn, across the frame's width and height; with it only the dots inside the
// window, and an axis only where its line lies inside it.
void draw_plot_layer(platform::Screen& screen, const GraphicsWindow& graphics,
                     const PlotFrame& frame, const DataWindow* window,
                     std::span<const PlotPoint> data, const ScreenPoints& points, int count,
                     int rows_up);

}  // namespace viewer
