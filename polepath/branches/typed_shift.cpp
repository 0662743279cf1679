#include "polepath/branches/typed_shift.h"

#include <cmath>

namespace polepath::branches {

namespace {

// The relative rounding of the shift in double-double per unit of the same shift on the
// coefficients' moduli: a step's product and sums round within 16 u^2 of its terms (u = 2^-53),
// and a coefficient passes through at most kMaxDegree steps, 224 u^2 in all, below 2^-98.
constexpr double kShiftError = 0x1p-96;

double size(Double2 x) {
  return std::fabs(x.hi) + std::fabs(x.lo);
}

}  // namespace

bool recentre(const TypedPolynomial& p, Complex o, BallPolynomial& out) {
  out = {};
  const int n = out.degree = p.degree;
  out.real = o.im == 0;
  if (n < 0) return true;
  std::array<Double2, kMaxDegree + 1> re = p.c, im{};
  std::array<double, kMaxDegree + 1> rad{};
  for (int k = 0; k <= n; ++k) rad[k] = p.rad[k] + kShiftError * size(p.c[k]);
  const double r = magnitude(o);
  const SplitDouble a = split_double(o.re), b = split_double(o.im);
  for (int i = 0; i < n; ++i) {
    for (int j = n - 1; j >= i; --j) {
      if (out.real) {
        re[j] = dd_add(re[j], dd_times(re[j + 1], a));
      } else {
        // (re + i im)[j] += (a + i b)(re + i im)[j + 1]
        const Double2 x = re[j + 1], y = im[j + 1];
        re[j] = dd_add(re[j], dd_add(dd_times(x, a), dd_negate(dd_times(y, b))));
        im[j] = dd_add(im[j], dd_add(dd_times(y, a), dd_times(x, b)));
      }
      rad[j] += r * rad[j + 1];
    }
  }
  for (int k = 0; k <= n; ++k) {
    out.mid[k] = re[k].hi;
    out.mid_im[k] = im[k].hi;
    const double rounded = std::fabs(re[k].lo) + std::fabs(im[k].lo);
    const double modulus = std::fabs(re[k].hi) + std::fabs(im[k].hi);
    out.weight[k] = (rad[k] + rounded + kEvaluationError * modulus) * kLift + kTiny;
    if (!std::isfinite(out.weight[k])) return false;
  }
  return true;
}

}  // namespace polepath::branches
