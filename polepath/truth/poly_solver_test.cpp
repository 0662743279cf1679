#include "polepath/truth/poly_solver.h"

#include <gtest/gtest.h>

#include <array>

namespace polepath {
namespace {

TEST(PolySolver, SolvesOrReportsWithoutEndingTheProgram) {
  const PolySolver solver(3);
  std::array<double, 8> roots{};
  const std::array<double, 5> linear = {2, 3};
  ASSERT_TRUE(solver.solve(linear.data(), 1, roots.data()));
  EXPECT_DOUBLE_EQ(roots[0], -2.0 / 3);
  EXPECT_EQ(roots[1], 0);
  // A zero leading coefficient is an error of the library: it comes back as false.
  const std::array<double, 5> leading_zero = {1, 2, 0};
  EXPECT_FALSE(solver.solve(leading_zero.data(), 2, roots.data()));
  // A coefficient over the leading one beyond the doubles: not tried, where GSL would not end.
  const std::array<double, 5> tiny_leading = {0, 2, 1, 1e-311};
  EXPECT_FALSE(solver.solve(tiny_leading.data(), 3, roots.data()));
  const std::array<double, 5> quartic = {1, 0, 0, 0, 1};
  EXPECT_FALSE(solver.solve(quartic.data(), 4, roots.data()));  // above its degrees
  EXPECT_FALSE(solver.solve(linear.data(), 0, roots.data()));
}

}  // namespace
}  // namespace polepath
