#include "polepath/recomputed_roots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "polepath/root_finder.h"

namespace polepath {

namespace {

struct Root {
  float x, y;
};

bool before(const Root& a, const Root& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

bool beyond_float_range(double v) {
  return std::fabs(v) > std::numeric_limits<float>::max();
}

}  // namespace

Recomputed recompute_roots(PolepathState& state) {
  const auto& p = state.CharPoly;
  state.roots_found = 0;
  for (int i = 1; i <= state.n + 1; ++i) {
    if (!std::isfinite(p[i])) return Recomputed::kNoRoots;
  }
  int degree = state.n;
  while (degree >= 0 && p[degree + 1] == 0) degree = degree - 1;
  if (degree < 1) return Recomputed::kNoRoots;

  std::array<Root, 21> real{};
  std::array<Root, 21> pair{};  // the root of each pair with the positive imaginary part
  int reals = 0;
  int pairs = 0;

  // Zero constant terms are exact roots 0; the solver gets the polynomial without them.
  int zeros = 0;
  while (p[zeros + 1] == 0) {
    real[reals++] = {0, 0};
    zeros = zeros + 1;
  }
  const int d = degree - zeros;
  if (d > 0) {
    std::array<double, 22> a{};
    for (int j = 0; j <= d; ++j) a[j] = p[zeros + 1 + j];
    std::array<double, 2 * 21> z{};
    if (!state.solver.solve(a.data(), d, z.data())) return Recomputed::kNoRoots;
    for (int k = 0; k < d; ++k) {
      if (beyond_float_range(z[2 * k]) || beyond_float_range(z[2 * k + 1])) {
        return Recomputed::kOverflow;
      }
      const Root r{static_cast<float>(z[2 * k]), static_cast<float>(z[2 * k + 1])};
      if (within_real_threshold(r.x, r.y)) {
        real[reals++] = {r.x, 0};
      } else if (r.y > 0) {
        pair[pairs++] = r;  // its conjugate, also among the roots, is stored with it
      }
    }
  }

  // Conjugates come in pairs, so this holds whenever the solver keeps its promise.
  if (reals + 2 * pairs != degree) return Recomputed::kNoRoots;

  std::sort(real.begin(), real.begin() + reals, before);
  std::sort(pair.begin(), pair.begin() + pairs, before);
  int r = 1;
  for (int i = 0; i < reals; ++i) {
    state.RootRe[r] = real[i].x;
    state.RootIm[r] = 0;
    r = r + 1;
  }
  for (int i = 0; i < pairs; ++i) {
    state.RootRe[r] = pair[i].x;
    state.RootIm[r] = pair[i].y;
    state.RootRe[r + 1] = pair[i].x;
    state.RootIm[r + 1] = -pair[i].y;
    r = r + 2;
  }
  state.roots_found = r - 1;
  return Recomputed::kRoots;
}

}  // namespace polepath
