/*
 * Finds the roots of a real polynomial together, refining one estimate per root until each is
 * settled, and measures how far a computed point lies from the nearest root. Float coefficients
 * are widened to long double and take the same path.
 */
#include "testing/reference_roots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace polepath::testing {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

}  // namespace

std::vector<Complex> reference_roots(const std::vector<float>& ascending) {
  return long_double_roots(std::vector<long double>(ascending.begin(), ascending.end()));
}

std::vector<Complex> long_double_roots(const std::vector<long double>& ascending) {
  const int d = static_cast<int>(ascending.size()) - 1;
  // The degree and the last coefficient are both divisors below, so neither may be zero. The 1e-6
  // keeps the circle's radius above zero when the constant term is 0; otherwise the estimates
  // would all start at one point.
  const long double lead = ascending[d];
  // Start on a circle of the geometric mean size of the roots, away from the real axis.
  const long double size = std::pow(std::fabs(ascending[0] / lead) + 1e-6L, 1.0L / d);
  std::vector<Complex> z(d);
  for (int k = 0; k < d; ++k) z[k] = std::polar(size, 2 * kPi * k / d + 0.4L);

  // A root is settled when |P| is down to the rounding of its own evaluation; then it is only
  // as far from the true root as the polynomial's condition allows.
  constexpr long double kEps = std::numeric_limits<long double>::epsilon();
  std::vector<bool> settled(d, false);
  for (int iteration = 0; iteration < 5000; ++iteration) {
    bool all_settled = true;
    for (int k = 0; k < d; ++k) {
      if (settled[k]) continue;
      Complex p = ascending[d], dp = 0;
      long double scale = std::fabs(ascending[d]);
      // Horner's scheme: dp is updated first because it needs p from before this step. For 2 + 3s
      // + s^2 at s = 1, p runs 1, 4, 6 and dp 0, 1, 5.
      for (int j = d - 1; j >= 0; --j) {
        dp = dp * z[k] + p;
        p = p * z[k] + ascending[j];
        scale = scale * std::abs(z[k]) + std::fabs(ascending[j]);
      }
      if (std::abs(p) <= 32 * d * kEps * scale) {
        settled[k] = true;
        continue;
      }
      all_settled = false;
      // The other estimates push this one away, so that two do not settle on the same simple root.
      // Those already moved in this sweep count at their new positions.
      Complex repulsion = 0;
      for (int j = 0; j < d; ++j) {
        if (j != k) repulsion += 1.0L / (z[k] - z[j]);
      }
      const Complex newton = p / dp;
      const Complex step = newton / (1.0L - newton * repulsion);
      // A zero derivative or coinciding estimates can give a step that is not finite; the estimate
      // then stays put for this sweep.
      if (std::isfinite(step.real()) && std::isfinite(step.imag())) z[k] -= step;
    }
    if (all_settled) return z;
  }
  return {};
}

std::vector<double> product_of_roots(const std::vector<double>& roots) {
  std::vector<double> poly = {1};
  for (double r : roots) {
    // Roots 1 and 2 give {1}, {1, 1}, then {2, 3, 1}, whose zeros are -1 and -2.
    std::vector<double> next(poly.size() + 1, 0);
    for (size_t i = 0; i < poly.size(); ++i) {
      next[i] += r * poly[i];
      next[i + 1] += poly[i];
    }
    poly = next;
  }
  return poly;
}

std::vector<float> from_roots(const std::vector<double>& roots) {
  const std::vector<double> poly = product_of_roots(roots);
  return {poly.begin(), poly.end()};
}

long double relative_miss(float x, float y, const std::vector<Complex>& roots) {
  long double miss = std::numeric_limits<long double>::infinity();
  for (const Complex& t : roots) {
    miss = std::min(miss, std::abs(Complex(x, y) - t) / std::max(1.0L, std::abs(t)));
  }
  return miss;
}

long double relative_error(float x, float y, const std::vector<Complex>& roots) {
  long double error = std::numeric_limits<long double>::infinity();
  for (const Complex& t : roots) {
    const long double size = std::abs(t);
    error = std::min(error, std::abs(Complex(x, y) - t) / (size == 0 ? 1 : size));
  }
  return error;
}

}  // namespace polepath::testing
