#include "polepath/dialogue/locus_branches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/plot_mappings.h"
#include "testing/polepath_states.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_mapping.h"

namespace polepath {
namespace {

using testing::typed;

bool holds(const branches::RealBall& b, long double x) {
  return std::fabs(x - static_cast<long double>(b.mid)) <= b.rad;
}

TEST(LocusBranches, TypedDecimalsAreEnclosed) {
  EXPECT_TRUE(holds(ball_of_decimal(typed("0.1")), 0.1L));
  EXPECT_EQ(ball_of_decimal(typed("0.1")).mid, 0.1);
  EXPECT_TRUE(holds(ball_of_decimal(typed("-2.5E+30")), -2.5e30L));
  // Below the doubles, and with more digits than are read.
  EXPECT_TRUE(holds(ball_of_decimal(typed("1E-350")), 1e-350L));
  const std::string long_digits = "0." + std::string(300, '3');
  EXPECT_TRUE(holds(ball_of_decimal(typed(long_digits)), 1.0L / 3));
  const branches::RealBall zero = ball_of_decimal(typed("0"));
  EXPECT_EQ(zero.mid, 0);
  EXPECT_EQ(zero.rad, 0);
}

TEST(LocusBranches, TheTypedRangeIsDrawnAndKeptForTheSameMapping) {
  PolepathState state = testing::with_transfer_function({1}, {0, 2, 3, 1});
  state.typed_initial = typed("0");
  state.typed_final = typed("10");
  static LocusBranches locus(state);
  const branches::PlotMapping m = testing::viewer_mapping(-3.31f, 0.16f, -1.74f, 1.74f);
  static branches::PixelBitmap direct;
  const branches::TypedBall n[] = {{1, 0}}, d[] = {{0, 0}, {2, 0}, {3, 0}, {1, 0}};
  branches::BranchPixels{}.draw({n, d, {0, 0}, {10, 0}}, m, direct);
  const branches::PixelBitmap& drawn = locus.pixels(m);
  int set = 0;
  for (int y = 0; y < branches::kPlaneHeight; ++y) {
    for (int x = 0; x < branches::kPlaneWidth; ++x) {
      EXPECT_EQ(drawn.test(x, y), direct.test(x, y));
      set += drawn.test(x, y);
    }
  }
  EXPECT_GT(set, 300);
  // A new range (a new sweep) draws again; the root at K = 1 of the shorter range's end
  // stands where the longer range's branch runs on.
  EXPECT_EQ(&locus.pixels(m), &drawn);
  static branches::PixelBitmap before;
  before = drawn;
  state.typed_final = typed("1");
  const branches::PixelBitmap& shorter = locus.pixels(m);
  int fewer = 0;
  for (int y = 0; y < branches::kPlaneHeight; ++y) {
    for (int x = 0; x < branches::kPlaneWidth; ++x) {
      EXPECT_FALSE(shorter.test(x, y) && !before.test(x, y));
      fewer += before.test(x, y) && !shorter.test(x, y);
    }
  }
  EXPECT_GT(fewer, 100);
}

}  // namespace
}  // namespace polepath

namespace polepath {
namespace {

// The branches place a data point on the pixel the viewer places it on, for the plot's own
// window and frame: floats across the frame and beyond, and the frame's own bounds.
TEST(LocusBranches, TheViewersMappingIsReproducedExactly) {
  viewer::ShownMapping shown;
  viewer::set_window(shown.window, -399, -299, 400, 300, viewer::YAxis::kDown);
  shown.rows_up = viewer::kScrolledRows;
  shown.area = viewer::plot_area(shown.window, viewer::kScrolledRows);
  for (const viewer::PlotFrame& frame : {viewer::PlotFrame{-3.647f, 0.4907f, -2.0774f, 2.0774f},
                                         viewer::PlotFrame{-0.42289f, -0.42231f, -4.1e-4f, 4.3e-4f},
                                         viewer::PlotFrame{1e5f, 1e5f + 2.5f, -7e-3f, 7e-3f}}) {
    shown.frame = frame;
    const branches::PlotMapping m = branch_mapping(shown);
    EXPECT_EQ(m.left, shown.area.left);
    EXPECT_EQ(m.bottom, shown.area.bottom);
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
      state = state * 1103515245u + 12345u;
      const float t = static_cast<float>(state >> 8) / (1 << 24) * 1.4f - 0.2f;
      const float x = frame.x_min + t * (frame.x_max - frame.x_min);
      const float y = frame.y_min + t * (frame.y_max - frame.y_min);
      const viewer::PixelPos p =
          viewer::pixel_of(shown.window, viewer::map_to_screen(frame, x, y), shown.rows_up);
      ASSERT_EQ(branches::column_of(m, x), p.x) << x;
      ASSERT_EQ(branches::row_of(m, y), p.y) << y;
    }
  }
}

}  // namespace
}  // namespace polepath
