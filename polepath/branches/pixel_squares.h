// The plot's mapping of a data point to a pixel, as the viewer places its points (every step in
// float, the pixel the nearest integer with halves to even), and each pixel's square: the set of
// points of the plane that the mapping puts on it, a point first rounded to the float nearest
// to it as a root is. The mapping is monotone in each direction, so a square is a rectangle
// whose sides are midpoints between neighbouring floats, and a pixel that no float reaches
// (in a window narrower than the floats' spacing) has an empty square.
#pragma once

#include <array>

namespace polepath::branches {

// The graphics plane the plot is drawn on.
inline constexpr int kPlaneWidth = 640;
inline constexpr int kPlaneHeight = 200;

// The plot's mapping for the window shown: the frame's bounds, the logical window of the
// graphics screen (its left and top edges and its scale factors, all floats) and the pixel rows
// the hints' scroll moves the plot up by; and the plot area's pixels, both edges included.
struct PlotMapping {
  float x_min = 0, x_max = 1, y_min = 0, y_max = 1;
  float x_left = 0, y_edge = 0, x_scale = 1, y_scale = 1;
  bool y_down = true;
  int rows_up = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
};

// The pixel column of the data x and the pixel row of the data y (as floats: far off the plane,
// or not finite, for values that are).
float column_of(const PlotMapping& m, float x);
float row_of(const PlotMapping& m, float y);

// A square's side in one direction: the reals from lo to hi; empty when no float maps there.
struct SquareSide {
  double lo = 0;
  double hi = 0;
  bool empty = true;
};

// The squares of the plot area's pixels: the x side of every column and the y side of every
// row (from the area's left and top on).
struct PixelSquares {
  std::array<SquareSide, kPlaneWidth> columns{};
  std::array<SquareSide, kPlaneHeight> rows{};
  int left = 0, top = 0, column_count = 0, row_count = 0;

  const SquareSide& column(int x) const { return columns[x - left]; }
  const SquareSide& row(int y) const { return rows[y - top]; }
};

// The squares of the area's pixels (the area clipped to the plane).
void find_squares(const PlotMapping& m, PixelSquares& out);

}  // namespace polepath::branches
