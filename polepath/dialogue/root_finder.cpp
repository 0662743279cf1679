/*
 * Forms the characteristic polynomial of a gain twice, in floats for the search and exactly for
 * the check, and leaves its roots in the state's tables. The order for a gain is build_char_poly,
 * then find_roots, or settle_roots with a search result obtained elsewhere. A certified result is
 * copied as it is; otherwise replace_roots computes the true roots, using the search's roots and
 * those of the gain before as starting estimates.
 */
#include "polepath/dialogue/root_finder.h"

#include <algorithm>
#include <array>

#include "polepath/truth/recomputed_roots.h"
#include "polepath/truth/root_certificate.h"

namespace polepath {

void set_coefficient(PolepathState& state, bool numerator, int i, float value,
                     const console::ExactNumber& exact) {
  (numerator ? state.CN : state.CD)[i] = value;
  set_typed_coefficient(state.typed_coefficients, numerator, i, exact);
}

void build_char_poly(PolepathState& state, float K) {
  form_char_poly(state.CN, state.CD, state.n, K, state.CharPoly);
  // The null pointer makes the float K itself the exact gain.
  form_typed_polynomial(state.typed_coefficients, state.n, K, nullptr, state.typed_poly);
}

void build_char_poly(PolepathState& state, float K, const console::ExactNumber& typed) {
  form_char_poly(state.CN, state.CD, state.n, K, state.CharPoly);
  // A typed 0.1 has no exact float, so CharPoly takes the nearest one while this polynomial takes
  // 0.1 itself.
  form_typed_polynomial(state.typed_coefficients, state.n, K, &typed, state.typed_poly);
}

void keep_search_roots(PolepathState& state, const SearchResult& found) {
  for (int i = 1; i <= found.stored; ++i) {
    state.RootRe[i] = found.re[i];
    state.RootIm[i] = found.im[i];
  }
  state.roots_found = found.roots_found;
  state.search_failed = found.failed;
  state.root_source = RootSource::kSearch;
}

std::array<RootEstimates, 2> root_estimates(const PolepathState& state, const SearchResult& found) {
  std::array<RootEstimates, 2> estimates;
  // An incomplete set is not offered as a start.
  if (!found.failed && found.roots_found == state.n) {
    estimates[0].count = found.roots_found;
    // The tables start at entry 1, the estimates at position 0.
    std::copy(&found.re[1], &found.re[1] + found.roots_found, estimates[0].re.begin());
    std::copy(&found.im[1], &found.im[1] + found.roots_found, estimates[0].im.begin());
  }
  if (state.roots_found == state.n) {
    estimates[1].count = state.roots_found;
    std::copy(&state.RootRe[1], &state.RootRe[1] + state.roots_found, estimates[1].re.begin());
    std::copy(&state.RootIm[1], &state.RootIm[1] + state.roots_found, estimates[1].im.begin());
  }
  return estimates;
}

void settle_roots(PolepathState& state, const SearchResult& found, const PolySolver& solver,
                  console::Console& console, const CentreMethods& methods) {
  if (roots_certified(state.typed_poly, found)) {
    keep_search_roots(state, found);
    return;
  }
  replace_roots(state, found, solver, console, methods);
}

void replace_roots(PolepathState& state, const SearchResult& found, const PolySolver& solver,
                   console::Console& console, const CentreMethods& methods) {
  // Taken before the search's roots replace the roots listed last.
  const std::array<RootEstimates, 2> estimates = root_estimates(state, found);
  // Also records search_failed, which the cases below leave alone, so it still tells how the
  // search itself ended.
  keep_search_roots(state, found);
  const RecomputedRoots recomputed =
      recompute_roots(state.typed_coefficients, state.typed_poly, solver, estimates, methods);
  switch (recomputed.outcome) {
    case RecomputedRoots::kRoots:
      // The count may be below n, when leading coefficients vanish; entries beyond it are stale.
      for (int i = 1; i <= recomputed.count; ++i) {
        state.RootRe[i] = recomputed.re[i];
        state.RootIm[i] = recomputed.im[i];
      }
      state.roots_found = recomputed.count;
      state.root_source = RootSource::kRecomputed;
      break;
    case RecomputedRoots::kNoRoots:
      state.roots_found = 0;
      state.root_source = RootSource::kNone;
      console.print_text("NO SOLUTION AFTER 500 ITERATIONS", console::Ending::kNewline);
      break;
    case RecomputedRoots::kOverflow:
      state.roots_found = 0;
      console.fatal_error("Overflow");
  }
}

void find_roots(PolepathState& state, const PolySolver& solver, console::Console& console) {
  settle_roots(state, search_roots(state.n, state.CharPoly), solver, console);
}

}  // namespace polepath
