#include "polepath/truth/root_certificate.h"

#include <array>
#include <cmath>

#include "polepath/truth/inclusion_disks.h"

namespace polepath {

namespace {

double squared_magnitude(double re, double im) {
  return re * re + im * im;
}

}  // namespace

bool roots_certified(const TypedPolynomial& p, const SearchResult& found) {
  const int n = p.n;
  if (found.failed || n < 1 || found.roots_found != n) return false;
  const auto& c = p.c;
  const double a_n = c[n + 1].hi;
  if (a_n == 0) return false;

  // The roots exactly 0 against the lowest coefficients; the others are listed in `other`.
  std::array<int, kRootEntries> other;
  int others = 0;
  for (int i = 1; i <= n; ++i) {
    if (found.re[i] != 0 || found.im[i] != 0) other[others++] = i;
  }
  const int m = n - others;
  for (int k = 1; k <= m; ++k) {
    if (!c[k].zero) return false;
  }
  if (c[m + 1].zero) return false;

  // The radius of disk i is sqrt(value[i] / product[i]). Squares are compared where they can
  // be, and a radius is formed (a division and a square root) only for two roots close enough
  // that their disks might meet. Entries are written before they are read; clearing the
  // tables would cost as much as the checks of a root.
  std::array<double, kRootEntries> value;    // n'^2 |Q(r_i)|^2
  std::array<double, kRootEntries> product;  // |a_n prod_{j != i} (r_i - r_j)|^2
  std::array<double, kRootEntries> reach;    // at least the largest radius allowed
  const double degree = others;
  for (int k = 0; k < others; ++k) {
    const int i = other[k];
    const double x = found.re[i];
    const double y = found.im[i];

    // Q(r_i) by Horner's scheme, from the leading coefficient down, and a_n * prod_{j != i}
    // (r_i - r_j) over the other non-zero roots. Each starts with its first step taken on a
    // real value: the general step would only add and subtract zeros there, and the sign of a
    // zero reaches no magnitude after it (Q has degree at least 1).
    double pr = a_n * x + c[n].hi, pi = a_n * y;
    for (int j = n - 1; j >= m + 1; --j) {
      const double re = pr * x - pi * y + c[j].hi;
      pi = pr * y + pi * x;
      pr = re;
    }
    const int first = k == 0 ? 1 : 0;
    double dr = a_n, di = 0;
    if (first < others) {
      dr = a_n * (x - found.re[other[first]]);
      di = a_n * (y - found.im[other[first]]);
    }
    for (int l = first + 1; l < others; ++l) {
      if (l == k) continue;
      const double ex = x - found.re[other[l]];
      const double ey = y - found.im[other[l]];
      const double re = dr * ex - di * ey;
      di = dr * ey + di * ex;
      dr = re;
    }

    // radius^2 = n'^2 |Q|^2 / |product|^2 <= (1E-03 |r_i|)^2
    value[k] = degree * degree * squared_magnitude(pr, pi);
    product[k] = squared_magnitude(dr, di);
    if (!std::isfinite(value[k]) || !std::isfinite(product[k]) || product[k] == 0) return false;
    if (!(value[k] <= 1E-06 * squared_magnitude(x, y) * product[k])) return false;
    reach[k] = 1E-03 * (std::fabs(x) + std::fabs(y));
  }

  return inclusion_disks_apart(others, [&](int k, int l) {
    const double dx = double{found.re[other[k]]} - found.re[other[l]];
    const double dy = double{found.im[other[k]]} - found.im[other[l]];
    const double distance_squared = squared_magnitude(dx, dy);
    const double far = reach[k] + reach[l];
    if (distance_squared > far * far) return true;
    const double meet = std::sqrt(value[k] / product[k]) + std::sqrt(value[l] / product[l]);
    return !(distance_squared <= meet * meet);
  });
}

}  // namespace polepath
