/*
 * Encloses the typed coefficients and gains in balls, has the branch drawing fill a bitmap from
 * them, and keeps that bitmap until the mapping or a gain ball changes. The flattened mapping
 * serves twice: as input to the drawing and as part of the key that decides whether to draw again.
 */
#include "polepath/dialogue/locus_branches.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace polepath {

namespace {

using branches::RealBall;

// Twice the rounding of a double, and the smallest double beyond any underflow.
constexpr double kRelative = 0x1p-52;
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

bool same(const RealBall& a, const RealBall& b) {
  return a.mid == b.mid && a.rad == b.rad;
}

// A field added to PlotMapping must be compared here too, or a change in it alone would bring back
// the old bitmap.
bool same(const branches::PlotMapping& a, const branches::PlotMapping& b) {
  return a.x_min == b.x_min && a.x_max == b.x_max && a.y_min == b.y_min && a.y_max == b.y_max &&
         a.x_left == b.x_left && a.y_edge == b.y_edge && a.x_scale == b.x_scale &&
         a.y_scale == b.y_scale && a.y_down == b.y_down && a.rows_up == b.rows_up &&
         a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

RealBall ball_of_decimal(const console::ExactNumber& x) {
  if (x.is_zero()) return {};
  // "-" digits "e" exponent, with the first 40 digits only: what the rest adds is below a
  // 10^-39 of the value, far inside the radius.
  constexpr int kDigits = 40;
  const int all = static_cast<int>(x.digits.size());
  const int digits = all < kDigits ? all : kDigits;
  char text[80];
  // Each digit cut off raises the exponent by one: 45 digits with exponent -45 become 40 digits
  // with e-40. Sign, digits, "e" and a 64-bit exponent need at most 62 characters.
  std::snprintf(text, sizeof text, "%s%.*se%lld", x.negative ? "-" : "", digits, x.digits.c_str(),
                static_cast<long long>(x.exponent + (all - digits)));
  const double v = std::strtod(text, nullptr);
  // For 1E-350 strtod gives 0 and the relative part vanishes; kSmallest alone then keeps the value
  // inside the ball.
  return {v, std::fabs(v) * kRelative + kSmallest};
}

branches::TypedBall ball_of_value(const TypedValue& v) {
  if (v.zero) return {};
  return {v.hi, v.lo, v.error};
}

branches::PlotMapping branch_mapping(const viewer::ShownMapping& s) {
  branches::PlotMapping m;
  m.x_min = s.frame.x_min;
  m.x_max = s.frame.x_max;
  m.y_min = s.frame.y_min;
  m.y_max = s.frame.y_max;
  m.x_left = s.window.x_left;
  m.y_edge = s.window.y_edge;
  m.x_scale = s.window.x_scale;
  m.y_scale = s.window.y_scale;
  m.y_down = s.window.y_down;
  m.rows_up = s.rows_up;
  m.left = s.area.left;
  m.top = s.area.top;
  m.right = s.area.right;
  m.bottom = s.area.bottom;
  return m;
}

const branches::PixelBitmap& LocusBranches::pixels(const branches::PlotMapping& mapping) {
  const RealBall k_initial = ball_of_decimal(state_.typed_initial);
  const RealBall k_final = ball_of_decimal(state_.typed_final);
  // The coefficients are not compared, so a hit relies on their being unchanged since the last
  // drawing.
  if (drawn_ && same(mapping, mapping_) && same(k_initial, k_initial_) && same(k_final, k_final_)) {
    return bitmap_;
  }
  const TypedCoefficients& typed = state_.typed_coefficients;
  // The typed tables start at entry 1 with the constant term, the balls at 0; order 3 fills d_[0]
  // to d_[3].
  for (int i = 0; i <= state_.order_n; ++i) n_[i] = ball_of_value(typed.cn[i + 1]);
  for (int i = 0; i <= state_.order_d; ++i) d_[i] = ball_of_value(typed.cd[i + 1]);
  const branches::LocusRange range{{n_.data(), static_cast<std::size_t>(state_.order_n + 1)},
                                   {d_.data(), static_cast<std::size_t>(state_.order_d + 1)},
                                   k_initial,
                                   k_final};
  drawing_.draw(range, mapping, bitmap_);
  drawn_ = true;
  mapping_ = mapping;
  k_initial_ = k_initial;
  k_final_ = k_final;
  return bitmap_;
}

}  // namespace polepath
