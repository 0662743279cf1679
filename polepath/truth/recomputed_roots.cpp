#include "polepath/truth/recomputed_roots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "polepath/exact/exact_arithmetic.h"
#include "polepath/truth/checked_roots.h"
#include "polepath/truth/typed_polynomial.h"

namespace polepath {

namespace {

// The roots by the exact module, from the typed values themselves.
RootsOutcome exact_roots(const PolepathState& state, RoundedRoots& roots) {
  std::array<console::ExactNumber, 16> cd, cn;
  const int count = state.n + 1;
  for (int i = 1; i <= count; ++i) {
    cd[i - 1] = exact_coefficient(state, false, i);
    cn[i - 1] = exact_coefficient(state, true, i);
  }
  const ExactGain gain{state.gain, state.gain_typed ? &state.typed_gain : nullptr};
  return exact_arithmetic().typed_roots(cd.data(), cn.data(), count, gain, roots);
}

bool all_finite(const RoundedRoots& roots) {
  for (int i = 0; i < roots.reals; ++i) {
    if (!std::isfinite(roots.real[i])) return false;
  }
  for (int i = 0; i < roots.pairs; ++i) {
    if (!std::isfinite(roots.pair_re[i]) || !std::isfinite(roots.pair_im[i])) return false;
  }
  return true;
}

void store(PolepathState& state, RoundedRoots& roots) {
  std::sort(roots.real.begin(), roots.real.begin() + roots.reals);
  std::array<int, 10> order;
  for (int i = 0; i < roots.pairs; ++i) order[i] = i;
  std::sort(order.begin(), order.begin() + roots.pairs, [&](int a, int b) {
    if (roots.pair_re[a] != roots.pair_re[b]) return roots.pair_re[a] < roots.pair_re[b];
    return roots.pair_im[a] < roots.pair_im[b];
  });
  int r = 1;
  const auto put = [&](float x, float y) {
    state.RootRe[r] = x;
    state.RootIm[r] = y;
    r = r + 1;
  };
  for (int i = 0; i < roots.zeros; ++i) put(0, 0);
  for (int i = 0; i < roots.reals; ++i) put(roots.real[i], 0);
  for (int i = 0; i < roots.pairs; ++i) {
    put(roots.pair_re[order[i]], -roots.pair_im[order[i]]);
    put(roots.pair_re[order[i]], roots.pair_im[order[i]]);
  }
  state.roots_found = r - 1;
}

}  // namespace

Recomputed recompute_roots(PolepathState& state) {
  const auto& c = state.TypedPoly;
  state.roots_found = 0;
  int top = state.n + 1;  // the entry of the leading coefficient that is not zero
  while (top >= 1 && c[top].zero) top = top - 1;
  if (top <= 1) return Recomputed::kNoRoots;

  RoundedRoots roots;
  while (c[roots.zeros + 1].zero) roots.zeros++;
  const int d = top - 1 - roots.zeros;
  if (d > 0 && !checked_roots(state.solver, &c[roots.zeros + 1], d, roots)) {
    if (exact_roots(state, roots) == RootsOutcome::kOverflow) return Recomputed::kOverflow;
  }
  if (!all_finite(roots)) return Recomputed::kOverflow;
  if (roots.zeros + roots.reals + 2 * roots.pairs != top - 1) {
    throw std::logic_error("the roots do not make up the degree of the typed polynomial");
  }
  store(state, roots);
  return Recomputed::kRoots;
}

}  // namespace polepath
