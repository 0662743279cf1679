/*
 * Turns logical screen points into shown pixels and draws the plot's own layers: the background
 * text, then axes and data points. Both layers use the same upward shift, rows_up, which must
 * match the area passed for the background. draw_background clears every pixel of its area, so it
 * has to run before draw_plot_layer.
 */
#include "viewer/plot/plot_area.h"

#include <algorithm>
#include <cmath>

#include "platform/screen/font.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_mapping.h"

namespace viewer {

namespace {

// The logical corners of the frame (map_to_screen).
constexpr float kFrameLeft = -160;
constexpr float kFrameRight = 320;
constexpr float kFrameTop = -159;
constexpr float kFrameBottom = 201;

// Far beyond the plane; never converted to an int.
constexpr float kFarPixel = 1.0e6f;

void line(platform::Screen& screen, const GraphicsWindow& graphics, ScreenPoint a, ScreenPoint b,
          int rows_up) {
  const PixelPos p = pixel_of(graphics, a, rows_up);
  const PixelPos q = pixel_of(graphics, b, rows_up);
  // draw_pixel_line requires finite ends.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y))
    return;
  draw_pixel_line(screen, p.x, p.y, q.x, q.y, platform::Ink::kLine);
}

}  // namespace

// Stays in float, so far or NaN positions reach the caller, who must test them before converting.
PixelPos pixel_of(const GraphicsWindow& window, ScreenPoint p, int rows_up) {
  return {pixel_column(window, p.sx), pixel_row(window, p.sy) - static_cast<float>(rows_up)};
}

// With a window of -399..400 by -299..300, y downward, and no shift this is columns 191 to 575 and
// rows 47 to 166; a shift of 8 gives rows 39 to 158.
PixelRect plot_area(const GraphicsWindow& window, int rows_up) {
  const PixelPos top_left = pixel_of(window, {kFrameLeft, kFrameTop}, rows_up);
  const PixelPos bottom_right = pixel_of(window, {kFrameRight, kFrameBottom}, rows_up);
  return {static_cast<int>(top_left.x), static_cast<int>(top_left.y),
          static_cast<int>(bottom_right.x), static_cast<int>(bottom_right.y)};
}

void draw_background(platform::Screen& screen, PixelRect area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    const int row = y / platform::kCellPixels + 1;
    for (int x = area.left; x <= area.right; ++x) {
      const platform::Glyph& glyph =
          platform::glyph_for(screen.cell(row, x / platform::kCellPixels + 1));
      const bool on = (glyph[y % platform::kCellPixels] >> (7 - x % platform::kCellPixels)) & 1;
      screen.clear_pixel(x, y);
      if (on) screen.set_pixel(x, y);
    }
  }
}

void draw_plot_layer(platform::Screen& screen, const GraphicsWindow& graphics,
                     const PlotFrame& frame, const DataWindow* window,
                     std::span<const PlotPoint> data, const ScreenPoints& points, int count,
                     int rows_up) {
  // An axis is drawn only if the data window includes its zero: y from 2 to 5 omits this one. No
  // window means both axes and no filtering of points.
  if (window == nullptr || (window->y_min <= 0 && window->y_max >= 0)) {
    line(screen, graphics, map_to_screen(frame, frame.x_min, 0),
         map_to_screen(frame, frame.x_max, 0), rows_up);
  }
  if (window == nullptr || (window->x_min <= 0 && window->x_max >= 0)) {
    line(screen, graphics, map_to_screen(frame, 0, frame.y_min),
         map_to_screen(frame, 0, frame.y_max), rows_up);
  }
  // Entries run from 1 to count, so `data` needs count + 1 elements. It serves the window test;
  // the position comes from `points`, mapped beforehand.
  for (int j = 1; j <= count; ++j) {
    if (window != nullptr && !window->contains(data[j].x, data[j].y)) continue;
    const PixelPos p = pixel_of(graphics, points[j], rows_up);
    // The negated form drops NaN as well as far values, which keeps the int conversions defined.
    if (!(std::fabs(p.x) <= kFarPixel) || !(std::fabs(p.y) <= kFarPixel)) continue;
    screen.set_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
}

}  // namespace viewer
