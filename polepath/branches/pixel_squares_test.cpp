#include "polepath/branches/pixel_squares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testing/plot_mappings.h"

namespace polepath::branches {
namespace {

using polepath::testing::viewer_mapping;
using polepath::testing::zoomed_mapping;

// The floats next above and below a midpoint between two floats.
float up(double x) {
  const float f = static_cast<float>(x);
  return f > x ? f : std::nextafter(f, 1e30f);
}
float down(double x) {
  const float f = static_cast<float>(x);
  return f < x ? f : std::nextafter(f, -1e30f);
}

// Every pixel's square holds exactly the floats that the mapping puts on it: the first float
// of a non-empty square maps to its pixel and the float before it to one before; the squares
// of neighbouring pixels meet; an empty square's pixel is reached by no float.
void expect_squares_tile(const PlotMapping& m) {
  PixelSquares sq;
  find_squares(m, sq);
  ASSERT_EQ(sq.left, m.left);
  ASSERT_EQ(sq.column_count, m.right - m.left + 1);
  ASSERT_EQ(sq.row_count, m.bottom - m.top + 1);
  double edge = std::numeric_limits<double>::quiet_NaN();
  for (int c = m.left; c <= m.right; ++c) {
    const SquareSide& s = sq.column(c);
    if (s.empty) continue;
    if (!std::isnan(edge)) {
      EXPECT_EQ(s.lo, edge) << "column " << c;
    }
    edge = s.hi;
    const float first = up(s.lo), last = down(s.hi);
    EXPECT_EQ(static_cast<double>(first) + down(s.lo), 2 * s.lo);
    EXPECT_EQ(column_of(m, first), c);
    EXPECT_EQ(column_of(m, last), c);
    EXPECT_LT(column_of(m, down(s.lo)), c);
    EXPECT_GT(column_of(m, up(s.hi)), c);
  }
  edge = std::numeric_limits<double>::quiet_NaN();
  for (int r = m.bottom; r >= m.top; --r) {
    const SquareSide& s = sq.row(r);
    if (s.empty) continue;
    if (!std::isnan(edge)) {
      EXPECT_EQ(s.lo, edge) << "row " << r;
    }
    edge = s.hi;
    EXPECT_EQ(row_of(m, up(s.lo)), r);
    EXPECT_EQ(row_of(m, down(s.hi)), r);
    EXPECT_GT(row_of(m, down(s.lo)), r);
    EXPECT_LT(row_of(m, up(s.hi)), r);
  }
}

TEST(PixelSquares, TileThePlotAreaAtEveryScale) {
  // The typical road's first frame, two zoom steps into it, the deepest zoom (narrower than
  // the floats' spacing: empty squares), and a window far from the origin.
  expect_squares_tile(viewer_mapping(-3.3f, 0.2f, -1.8f, 1.8f));
  expect_squares_tile(zoomed_mapping(-3.3f, 0.2f, -1.8f, 1.8f, 2, -0.42f, 0.0f));
  expect_squares_tile(zoomed_mapping(-3.3f, 0.2f, -1.8f, 1.8f, 20, -0.42f, 0.3f));
  expect_squares_tile(viewer_mapping(1e5f, 1e5f + 3, -7e-3f, 7e-3f));
}

TEST(PixelSquares, TheFirstFrameHasThePlotAreaAndNoEmptySquare) {
  const PlotMapping m = viewer_mapping(-3.3f, 0.2f, -1.8f, 1.8f);
  EXPECT_EQ(m.left, 191);
  EXPECT_EQ(m.right, 575);
  EXPECT_EQ(m.top, 39);
  EXPECT_EQ(m.bottom, 158);
  PixelSquares sq;
  find_squares(m, sq);
  for (int c = m.left; c <= m.right; ++c) EXPECT_FALSE(sq.column(c).empty);
  for (int r = m.top; r <= m.bottom; ++r) EXPECT_FALSE(sq.row(r).empty);
  // The frame's corners lie in the corner pixels' squares.
  EXPECT_LE(sq.column(m.left).lo, m.x_min);
  EXPECT_GE(sq.column(m.left).hi, m.x_min);
  EXPECT_LE(sq.row(m.top).lo, m.y_max);
  EXPECT_GE(sq.row(m.top).hi, m.y_max);
}

TEST(PixelSquares, ADeepZoomLeavesPixelsThatNoFloatReaches) {
  const PlotMapping m = zoomed_mapping(-3.3f, 0.2f, -1.8f, 1.8f, 20, -0.42f, 0.3f);
  PixelSquares sq;
  find_squares(m, sq);
  int empty = 0;
  for (int c = m.left; c <= m.right; ++c) empty += sq.column(c).empty;
  EXPECT_GT(empty, 0);
}

}  // namespace
}  // namespace polepath::branches
