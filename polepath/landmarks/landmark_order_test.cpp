/*
 * Checks the comparisons on pairs of values and angles, then the order of a whole landmark page
 * and a damping page. The pages are filled out of order and sorted in place, and their fields are
 * compared with a list written in the expected order. A helper turns plain doubles into rounded
 * values, so that the cases can be read as numbers.
 */
#include "polepath/landmarks/landmark_order.h"

#include <gtest/gtest.h>

namespace polepath::landmarks {
namespace {

// Scales the magnitude into 1 up to 10 while counting the exponent: 0.25 becomes 2.5 with exponent
// -1, so digits is 2500.
ShownValue value(double v) {
  // Small whole or simple values, written out for the tests: v = digits * 10^(exponent - 3).
  if (v == 0) return {};
  ShownValue s{v < 0, 0, 0};
  double m = v < 0 ? -v : v;
  while (m >= 10) m /= 10, s.exponent++;
  while (m < 1) m *= 10, s.exponent--;
  // Adding 0.5 rounds to the nearest whole number. Test values should have at most four
  // significant digits, as 9.9999 would give 10000, one digit too many.
  s.digits = static_cast<int>(m * 1000 + 0.5);
  return s;
}

TEST(LandmarkOrder, ValuesCompareAsNumbers) {
  // The list has to stay ascending and free of duplicates only for reading; the expected sign
  // comes from comparing the doubles, for each pair in both orders and each value with itself.
  const double ascending[] = {-1e5, -2, -1.5, -1e-3, 0, 1e-7, 0.25, 1, 9.999, 10, 3e8};
  for (double a : ascending) {
    for (double b : ascending) {
      const int expected = a < b ? -1 : (a > b ? 1 : 0);
      EXPECT_EQ(compare_values(value(a), value(b)), expected) << a << " " << b;
    }
  }
  // A negative angle that rounds to zero must not tie with zero.
  EXPECT_EQ(compare_angles({true, 0}, {false, 0}), -1);
  EXPECT_EQ(compare_angles({true, 1000}, {true, 999}), -1);
  EXPECT_EQ(compare_angles({false, 180000}, {true, 179999}), 1);
}

TEST(LandmarkOrder, KindsInPageOrderThenByXThenY) {
  LandmarkPage page;
  auto add = [&](LandmarkKind kind, double x, double y, LineForm form = LineForm::kValues) {
    Landmark l{kind, form};
    l.x = value(x);
    l.y = value(y);
    page.lines[page.count++] = l;
  };
  add(LandmarkKind::kStable, 0, 0);
  add(LandmarkKind::kBreakaway, 0, 0, LineForm::kNotDecided);
  add(LandmarkKind::kBreakaway, -1, 0);
  add(LandmarkKind::kPole, -1, 1);
  add(LandmarkKind::kPole, -2, 0);
  add(LandmarkKind::kPole, -1, -1);
  add(LandmarkKind::kPole, -1, -1);  // a double root: two lines in a row
  add(LandmarkKind::kZero, 3, 0);
  add(LandmarkKind::kPole, 0, 0);
  order_landmarks(page);
  const struct {
    LandmarkKind kind;
    double x, y;
  } expected[] = {
      {LandmarkKind::kPole, -2, 0},      {LandmarkKind::kPole, -1, -1},
      {LandmarkKind::kPole, -1, -1},     {LandmarkKind::kPole, -1, 1},
      {LandmarkKind::kPole, 0, 0},       {LandmarkKind::kZero, 3, 0},
      {LandmarkKind::kBreakaway, -1, 0}, {LandmarkKind::kBreakaway, 0, 0},
      {LandmarkKind::kStable, 0, 0},
  };
  ASSERT_EQ(page.count, 9);
  for (int i = 0; i < page.count; ++i) {
    EXPECT_EQ(page.lines[i].kind, expected[i].kind) << i;
    EXPECT_EQ(page.lines[i].x, value(expected[i].x)) << i;
    EXPECT_EQ(page.lines[i].y, value(expected[i].y)) << i;
  }
  // The loop compares no form, so this makes sure that the second breakaway line is the undecided
  // one.
  EXPECT_EQ(page.lines[7].form, LineForm::kNotDecided);
}

TEST(LandmarkOrder, DampingPointsByGainThenFrequency) {
  DampingPage page;
  const double k_and_w[][2] = {{5, 1}, {-2, 3}, {5, 0.5}, {0.1, 9}};
  for (const auto& kw : k_and_w) {
    DampingPoint p;
    p.k = value(kw[0]);
    p.w = value(kw[1]);
    page.points[page.count++] = p;
  }
  // The fifth entry is used in place, and the count grows to 5 with it.
  page.points[page.count++].decided = false;
  // Brings the undecided point to the front, so that the sort has to move it past the four others.
  std::swap(page.points[0], page.points[4]);
  order_damping_points(page);
  // The two points with gain 5 are told apart by W, 0.5 before 1.
  const double expected[][2] = {{-2, 3}, {0.1, 9}, {5, 0.5}, {5, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page.points[i].k, value(expected[i][0])) << i;
    EXPECT_EQ(page.points[i].w, value(expected[i][1])) << i;
  }
  EXPECT_FALSE(page.points[4].decided);
}

}  // namespace
}  // namespace polepath::landmarks
