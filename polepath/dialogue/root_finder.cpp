#include "polepath/dialogue/root_finder.h"

#include <cmath>

#include "polepath/search/root_search.h"
#include "polepath/truth/recomputed_roots.h"
#include "polepath/truth/root_certificate.h"
#include "polepath/truth/typed_polynomial.h"

namespace polepath {

void form_char_poly(PolepathState& state, float K) {
  for (int i = 1; i <= state.n + 1; ++i) state.CharPoly[i] = state.CD[i] + state.CN[i] * K;
}

void build_char_poly(PolepathState& state, float K) {
  form_char_poly(state, K);
  form_typed_poly(state, K, nullptr);
}

void build_char_poly(PolepathState& state, float K, const console::ExactNumber& typed) {
  form_char_poly(state, K);
  form_typed_poly(state, K, &typed);
}

void search_roots(PolepathState& state) {
  RootSearch search;
  search.begin(state.n, state.CharPoly);
  while (!search.finished()) {
    // The pass's polynomial in ascending powers, so that the steps read it in order.
    const PassPolynomial a = search.polynomial();
    const int d = search.degree();
    std::array<float, 22> coef;
    for (int j = 0; j <= d; ++j) coef[j] = a(j);
    float x = search.start_x();
    float y = search.start_y();
    const Pass pass = iterate([&](int j) { return coef[j]; }, d, x, y, search.polishing());
    search.end_pass(pass, x, y);
  }
  for (int i = 1; i <= search.stored(); ++i) {
    state.RootRe[i] = search.root_re()[i];
    state.RootIm[i] = search.root_im()[i];
  }
  state.roots_found = search.roots_found();
  state.search_failed = search.failed();
}

void find_roots(PolepathState& state, console::Console& console) {
  search_roots(state);
  settle_roots(state, console);
}

void settle_roots(PolepathState& state, console::Console& console) {
  if (roots_certified(state)) {
    state.root_source = RootSource::kSearch;
    return;
  }
  switch (recompute_roots(state)) {
    case Recomputed::kRoots:
      state.root_source = RootSource::kRecomputed;
      break;
    case Recomputed::kNoRoots:
      state.root_source = RootSource::kNone;
      console.print_text("NO SOLUTION AFTER 500 ITERATIONS", console::Ending::kNewline);
      break;
    case Recomputed::kOverflow:
      console.fatal_error("Overflow");
  }
}

}  // namespace polepath
