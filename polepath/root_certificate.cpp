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

  // Squares are compared where they can be, and a radius is formed (a division and a square
  // root) only for two roots close enough that their disks might meet.
  // Entries 1 to n are written before they are read; left uninitialised, as clearing them would
  // cost as much as a root's checks.
  std::array<double, 21> radius_squared;
  std::array<double, 21> reach;  // at least the largest radius allowed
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
    const double value = n * n * squared_magnitude(pr, pi);
    const double product = squared_magnitude(dr, di);
    if (!std::isfinite(value) || !std::isfinite(product) || product == 0) return false;
    if (!(value <= 1E-06 * std::max(1.0, squared_magnitude(x, y)) * product)) return false;
    radius_squared[i] = value / product;
    reach[i] = 1E-03 * std::max(1.0, std::fabs(x) + std::fabs(y));
  }

  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const double dx = double{state.RootRe[i]} - state.RootRe[j];
      const double dy = double{state.RootIm[i]} - state.RootIm[j];
      const double distance_squared = squared_magnitude(dx, dy);
      const double far = reach[i] + reach[j];
      if (distance_squared > far * far) continue;
      const double meet = std::sqrt(radius_squared[i]) + std::sqrt(radius_squared[j]);
      if (distance_squared <= meet * meet) return false;
    }
  }
  return true;
}

}  // namespace polepath
