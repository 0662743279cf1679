#include "polepath/exact/newton_polygon.h"

#include <array>
#include <cassert>
#include <cmath>

namespace polepath::exact {

void newton_polygon_starts(acb_ptr starts, const fmpz_poly_t f) {
  assert(fmpz_poly_degree(f) <= kMaxRootDegree);
  const slong d = fmpz_poly_degree(f);
  std::array<double, kMaxRootDegree + 1> height{};
  std::array<slong, kMaxRootDegree + 1> hull{};
  slong corners = 0;
  for (slong i = 0; i <= d; ++i) {
    const fmpz* c = f->coeffs + i;
    if (fmpz_is_zero(c)) continue;
    slong exponent = 0;
    const double mantissa = fmpz_get_d_2exp(&exponent, c);
    height[i] = std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
    // Drop the corners that lie on or below the chord from the one before them to i.
    while (corners >= 2) {
      const slong a = hull[corners - 2], b = hull[corners - 1];
      if ((height[b] - height[a]) * static_cast<double>(i - a) >
          (height[i] - height[a]) * static_cast<double>(b - a)) {
        break;
      }
      corners--;
    }
    hull[corners++] = i;
  }
  constexpr double kTwoPi = 6.283185307179586;
  slong k = 0;
  for (slong e = 1; e < corners; ++e) {
    const slong m = hull[e] - hull[e - 1];
    const double log_radius = (height[hull[e - 1]] - height[hull[e]]) / static_cast<double>(m);
    const double whole = std::floor(log_radius);
    const double scale = std::exp2(log_radius - whole);
    for (slong j = 0; j < m; ++j, ++k) {
      // Angles turned per edge by an irrational step, so that no start is real and no two
      // edges' starts line up.
      const double angle = kTwoPi * (static_cast<double>(j) / static_cast<double>(m)) +
                           0.5772156649 + 1.4142135623 * static_cast<double>(e);
      acb_set_d_d(starts + k, scale * std::cos(angle), scale * std::sin(angle));
      acb_mul_2exp_si(starts + k, starts + k, static_cast<slong>(whole));
    }
  }
}

}  // namespace polepath::exact
