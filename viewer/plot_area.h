// The plot area as the screen shows it: the pixels of the frame after the one-row scroll of
// the hints, what lies there under the plot (the texts printed before the axes), and the
// plot's own layer drawn in it for a frame: the axes as lines, the dots as points.
#pragma once

#include <span>

#include "platform/screen/screen.h"
#include "viewer/viewer_state.h"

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

// Keeps the pixels of `area` as they stand `rows_below` rows lower now: before the scroll that
// will bring them into `area`.
void capture_background(const platform::Screen& screen, PixelRect area, int rows_below,
                        PlotBackground& background);
// Puts the kept pixels back into the area, ink and all.
void restore_background(platform::Screen& screen, const PlotBackground& background);

// The axes and the dots of entries 1 to count for `frame`, `rows_up` rows above the window
// mapping of `points` (the screen positions through `frame`). Without `window` every dot and
// both axes are drawn, across the frame's width and height; with it only the dots inside the
// window, and an axis only where its line lies inside it.
void draw_plot_layer(platform::Screen& screen, const GraphicsWindow& graphics,
                     const PlotFrame& frame, const DataWindow* window,
                     std::span<const PlotPoint> data, const ScreenPoints& points, int count,
                     int rows_up);

}  // namespace viewer
