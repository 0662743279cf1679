#include "polepath/truth/double_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace polepath {
namespace {

TEST(DoubleDouble, TheNearestFloatOfADoubleDouble) {
  const double midpoint = 1 + 0x1p-24;             // between 1 and the float after it
  EXPECT_EQ(dd_nearest_float(midpoint, 0), 1.0f);  // ties to even
  EXPECT_EQ(dd_nearest_float(midpoint, 0x1p-80), 1 + 0x1p-23f);
  EXPECT_EQ(dd_nearest_float(-midpoint, -0x1p-80), -(1 + 0x1p-23f));
  EXPECT_EQ(dd_nearest_float(midpoint, -0x1p-80), 1.0f);
  EXPECT_EQ(dd_nearest_float(0x1.ffffffp127, -0x1p-20), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isinf(dd_nearest_float(0x1.ffffffp127, 0)));
  EXPECT_EQ(dd_nearest_float(0x1p-150, 0x1p-200), 0x1p-149f);  // below the floats: rounds too
}

}  // namespace
}  // namespace polepath
