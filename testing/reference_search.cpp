#include "testing/reference_search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace polepath::testing {

namespace {

constexpr int kMaxSteps = 500;
constexpr int kMaxStarts = 5;

enum class Step { kMoved, kConverged, kVanished };

// One Newton step on the polynomial of degree d whose coefficient of s^j is a(j), from the
// estimate (x, y). P(s) and P'(s) are summed over the powers of s, each term in float. A
// vanishing derivative, or a value beyond the float range, takes no step and gives kVanished.
template <typename Coef>
Step newton_step(const Coef& a, int d, float& x, float& y) {
  float wr = 1, wi = 0;   // w = s^(j-1)
  float u = a(0), v = 0;  // P = u + iv
  float g = 0, h = 0;     // P' = g + ih
  for (int j = 1; j <= d; ++j) {
    const float tr = x * wr - y * wi;  // t = s^j
    const float ti = x * wi + y * wr;
    const float aj = a(j);
    u = u + aj * tr;
    v = v + aj * ti;
    const float jaj = static_cast<float>(j) * aj;
    g = g + jaj * wr;
    h = h + jaj * wi;
    wr = tr;
    wi = ti;
  }
  const float q = g * g + h * h;
  if (q == 0) return Step::kVanished;
  const float dx = -(u * g + v * h) / q;
  const float dy = -(v * g - u * h) / q;
  const float nx = x + dx;
  const float ny = y + dy;
  if (!std::isfinite(q) || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(nx) ||
      !std::isfinite(ny)) {
    return Step::kVanished;
  }
  x = nx;
  y = ny;
  return std::fabs(dx) + std::fabs(dy) < 1E-05f ? Step::kConverged : Step::kMoved;
}

enum class Pass { kConverged, kExhausted, kVanished };

// Newton steps from (x, y) until one converges, the derivative vanishes (or the float range is
// left), or 500 steps have not converged; (x, y) is the estimate after the last step taken.
template <typename Coef>
Pass iterate(const Coef& a, int d, float& x, float& y) {
  for (int iteration = 0; iteration < kMaxSteps; ++iteration) {
    const Step step = newton_step(a, d, x, y);
    if (step == Step::kConverged) return Pass::kConverged;
    if (step == Step::kVanished) return Pass::kVanished;
  }
  return Pass::kExhausted;
}

using Table = std::array<float, kPolyEntries>;

// The real test: |y| - 0.0001*|x| is below zero; and x*x + y*y zero, which could not be divided
// out as a pair, is taken as real too.
bool accepted_as_real(float x, float y) {
  const float q = x * x + y * y;
  return std::fabs(y) - 0.0001f * std::fabs(x) < 0 || q == 0;
}

// WorkPoly divided by (s - x); the remainder lands in entry m + 1 of the old degree.
void divide_linear(Table& w, int& m, float x) {
  m = m - 1;
  w[2] = w[2] + x * w[1];
  for (int j = 2; j <= m; ++j) w[j + 1] = w[j + 1] + x * w[j];
}

// WorkPoly divided by (s^2 - b*s + q).
void divide_quadratic(Table& w, int& m, float b, float q) {
  m = m - 2;
  w[2] = w[2] + b * w[1];
  for (int j = 2; j <= m; ++j) w[j + 1] = w[j + 1] + (b * w[j] - q * w[j - 1]);
}

}  // namespace

ReferenceRoots reference_search_roots(int n, const std::array<float, kPolyEntries>& CharPoly) {
  ReferenceRoots roots;
  Table WorkPoly;  // the working polynomial, descending
  int m = n;       // working degree
  int z = 0;       // zero roots taken
  int r = 1;       // next root entry
  bool failed = false;
  for (int j = 1; j <= n + 1; ++j) WorkPoly[j] = CharPoly[n + 2 - j];

  // Coefficient of s^j of the working polynomial, and of the reference polynomial: CharPoly
  // without the constant terms of the zero roots taken.
  const auto work = [&](int j) { return WorkPoly[m + 1 - j]; };
  const auto reference = [&](int j) { return CharPoly[z + 1 + j]; };

  auto store = [&](float x, float y) {
    roots.RootRe[r] = x;
    roots.RootIm[r] = y;
    r = r + 1;
  };

  while (m > 0) {
    if (WorkPoly[m + 1] == 0) {
      // Zero root: divide by s and drop the constant term from the reference too.
      z = z + 1;
      m = m - 1;
      store(0, 0);
      continue;
    }

    // First pass on the working polynomial, from up to five start points.
    float x0 = 0.005f;
    float y0 = 0.01f;
    float x = 0;
    float y = 0;
    bool converged = false;
    for (int start = 1; start <= kMaxStarts && !converged; ++start) {
      const float next_x0 = -10 * y0;
      const float next_y0 = -10 * x0;
      x0 = next_x0;
      y0 = next_y0;
      x = x0;
      y = y0;
      converged = iterate(work, m, x, y) == Pass::kConverged;
    }
    if (!converged) {
      failed = true;
      break;
    }

    // Polishing pass on the reference polynomial; when its derivative vanishes or a value
    // leaves the float range, the first-pass estimate stands.
    const float xs = x;
    const float ys = y;
    if (iterate(reference, n - z, x, y) == Pass::kVanished) {
      x = xs;
      y = ys;
    }

    if (accepted_as_real(x, y)) {
      divide_linear(WorkPoly, m, x);
      store(x, 0);
    } else {
      const float b = x + x;
      const float q = x * x + y * y;
      divide_quadratic(WorkPoly, m, b, q);
      store(x, y);
      store(x, -y);
    }
  }

  // A pair accepted on a working polynomial of degree 1 stores one root more than n.
  roots.stored = r - 1;
  roots.roots_found = std::min(r - 1, n);
  roots.search_failed = failed;
  return roots;
}

}  // namespace polepath::testing
