#include "polepath/dialogue/locus_branches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/plot_mappings.h"
#include "testing/polepath_states.h"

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
  const branches::RealBall n[] = {{1, 0}}, d[] = {{0, 0}, {2, 0}, {3, 0}, {1, 0}};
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
