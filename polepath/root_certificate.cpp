#include "polepath/root_certificate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace polepath {

namespace {

double squared_magnitude(double re, double im) {
  return re * re + im * im;
}

}  // namespace

bool roots_certified(const PolepathState& state) {
  const int n = state.n;
  if (state.search_failed || n < 1 || state.roots_found != n) return false;
  const double a_n = state.CharPoly[n + 1];
  if (a_n == 0) return false;

  // The radius of disk i is sqrt(value[i] / product[i]). Squares are compared where they can
  // be, and a radius is formed (a division and a square root) only for two roots close enough
  // that their disks might meet. Entries 1 to n are written before they are read; clearing
  // the tables would cost as much as the checks of a root.
  std::array<double, 21> value;    // n^2 |P(r_i)|^2
  std::array<double, 21> product;  // |a_n prod_{j != i} (r_i - r_j)|^2
  std::array<double, 21> reach;    // at least the largest radius allowed
  for (int i = 1; i <= n; ++i) {
    const double x = state.RootRe[i];
    const double y = state.RootIm[i];

    // P(r_i) by Horner's scheme, from the leading coefficient down.
    double pr = 0, pi = 0;
    for (int k = n + 1; k >= 1; --k) {
      const double re = pr * x - pi * y + state.CharPoly[k];
      pi = pr * y + pi * x;
      pr = re;
    }

    // a_n * prod_{j != i} (r_i - r_j)
    double dr = a_n, di = 0;
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double ex = x - state.RootRe[j];
      const double ey = y - state.RootIm[j];
      const double re = dr * ex - di * ey;
      di = dr * ey + di * ex;
      dr = re;
    }

    // radius^2 = n^2 |P|^2 / |product|^2 <= (1E-03 max(1, |r_i|))^2
    value[i] = n * n * squared_magnitude(pr, pi);
    product[i] = squared_magnitude(dr, di);
    if (!std::isfinite(value[i]) || !std::isfinite(product[i]) || product[i] == 0) return false;
    if (!(value[i] <= 1E-06 * std::max(1.0, squared_magnitude(x, y)) * product[i])) return false;
    reach[i] = 1E-03 * std::max(1.0, std::fabs(x) + std::fabs(y));
  }

  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const double dx = double{state.RootRe[i]} - state.RootRe[j];
      const double dy = double{state.RootIm[i]} - state.RootIm[j];
      const double distance_squared = squared_magnitude(dx, dy);
      const double far = reach[i] + reach[j];
      if (distance_squared > far * far) continue;
      const double meet = std::sqrt(value[i] / product[i]) + std::sqrt(value[j] / product[j]);
      if (distance_squared <= meet * meet) return false;
    }
  }
  return true;
}

}  // namespace polepath
