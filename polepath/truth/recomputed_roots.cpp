/*
 * Finds the roots in three steps: zero coefficients at either end are stripped, the slice left
 * between them goes to checked_roots, and where that declines the exact module works from the
 * typed decimals. Both routes fill the same RoundedRoots, which must be finite and make up the
 * degree before it is sorted into the tables of the result, whose entries count from 1.
 */
#include "polepath/truth/recomputed_roots.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "polepath/exact/exact_functions.h"
#include "polepath/truth/checked_roots.h"

namespace polepath {

namespace {

// The roots by the exact module, from the typed values themselves.
RootsOutcome exact_roots(const TypedCoefficients& coefficients, const TypedPolynomial& p,
                         RoundedRoots& roots) {
  std::array<console::ExactNumber, kCoefficientEntries> cd, cn;
  const int count = p.n + 1;
  for (int i = 1; i <= count; ++i) {
    cd[i - 1] = coefficients.cd_exact[i];
    cn[i - 1] = coefficients.cn_exact[i];
  }
  // The gain may point to p.typed_gain, so p must outlive the call.
  const ExactGain gain = p.exact_gain();
  return exact_functions().listing.typed_roots(cd.data(), cn.data(), count, gain, roots);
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

void store(RoundedRoots& roots, RecomputedRoots& out) {
  std::sort(roots.real.begin(), roots.real.begin() + roots.reals);
  // Pairs are sorted through indices, so that each real part keeps its own imaginary part.
  std::array<int, kMaxPairs> order;
  for (int i = 0; i < roots.pairs; ++i) order[i] = i;
  std::sort(order.begin(), order.begin() + roots.pairs, [&](int a, int b) {
    if (roots.pair_re[a] != roots.pair_re[b]) return roots.pair_re[a] < roots.pair_re[b];
    return roots.pair_im[a] < roots.pair_im[b];
  });
  int r = 1;
  const auto put = [&](float x, float y) {
    out.re[r] = x;
    out.im[r] = y;
    r = r + 1;
  };
  for (int i = 0; i < roots.zeros; ++i) put(0, 0);
  for (int i = 0; i < roots.reals; ++i) put(roots.real[i], 0);
  for (int i = 0; i < roots.pairs; ++i) {
    put(roots.pair_re[order[i]], -roots.pair_im[order[i]]);
    put(roots.pair_re[order[i]], roots.pair_im[order[i]]);
  }
  out.count = r - 1;
}

}  // namespace

RecomputedRoots recompute_roots(const TypedCoefficients& coefficients, const TypedPolynomial& p,
                                const PolySolver& solver, std::span<const RootEstimates> estimates,
                                const CentreMethods& methods) {
  RecomputedRoots out;
  out.count = 0;
  const auto& c = p.c;
  int top = p.n + 1;  // the entry of the leading coefficient that is not zero
  while (top >= 1 && c[top].zero) top = top - 1;
  if (top <= 1) {
    out.outcome = RecomputedRoots::kNoRoots;
    return out;
  }

  // Set ahead for the early returns below, which leave count at 0.
  out.outcome = RecomputedRoots::kOverflow;
  RoundedRoots roots;
  while (c[roots.zeros + 1].zero) roots.zeros++;
  // With 0, 0, 2, 3, 1 in entries 1 to 5, top is 5 and zeros is 2, so d is 2 and the solver starts
  // at entry 3. When d is 0 the roots are all 0 and neither route runs.
  const int d = top - 1 - roots.zeros;
  if (d > 0 && !checked_roots(solver, &c[roots.zeros + 1], d, roots, estimates, methods)) {
    if (exact_roots(coefficients, p, roots) == RootsOutcome::kOverflow) return out;
  }
  if (!all_finite(roots)) return out;
  // A pair counts as two roots; top - 1 is the degree without the zero leading coefficients.
  if (roots.zeros + roots.reals + 2 * roots.pairs != top - 1) {
    throw std::logic_error("the roots do not make up the degree of the typed polynomial");
  }
  store(roots, out);
  out.outcome = RecomputedRoots::kRoots;
  return out;
}

}  // namespace polepath
