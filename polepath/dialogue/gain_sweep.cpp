#include "polepath/dialogue/gain_sweep.h"

#include <cmath>
#include <optional>

#include "polepath/dialogue/lane_centre_methods.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/truth/typed_sum.h"

namespace polepath {

namespace {

using console::Console;
using console::Ending;

// Writes the gain's points, RootRe and RootIm entries 1 to roots_found, after the last one;
// false once the point past the last one shown is written (the sweep always writes it before it
// stops; the viewer never shows it).
bool write_points(PolepathState& state, float K) {
  int point = state.point_count;
  for (int i = 1; i <= state.roots_found && point <= kShownPoints; ++i) {
    point = point + 1;
    state.LocusPoints[point] = {state.RootRe[i], state.RootIm[i], K};
  }
  state.point_count = point;
  return point <= kShownPoints;
}

// A certified gain: keep_search_roots and write_points in one pass over its roots, each root
// read once, which a sweep of certified gains runs about a tenth faster with.
bool keep_and_write_points(PolepathState& state, const SearchResult& found, float K) {
  state.roots_found = found.roots_found;
  state.search_failed = found.failed;
  state.root_source = RootSource::kSearch;
  int point = state.point_count;
  for (int i = 1; i <= found.stored; ++i) {
    const float re = found.re[i], im = found.im[i];
    state.RootRe[i] = re;
    state.RootIm[i] = im;
    if (i <= found.roots_found && point <= kShownPoints) {
      point = point + 1;
      state.LocusPoints[point] = {re, im, K};
    }
  }
  state.point_count = point;
  return point <= kShownPoints;
}

}  // namespace

TypedTerms typed_terms(const TypedCoefficients& typed, int n) {
  TypedTerms terms;
  terms.count = n + 1;
  for (int i = 1; i <= n + 1; ++i) {
    const TypedValue& d = typed.cd[i];
    const TypedValue& num = typed.cn[i];
    terms.kind[i] = num.zero                    ? TypedTerms::kFixed
                    : short_sum_applies(d, num) ? TypedTerms::kSum
                                                : TypedTerms::kOther;
    terms.d[i] = d;
    terms.n_hi[i] = num.hi;
  }
  return terms;
}

// The difference is checked after the division but can overflow before it: from -3E+38 to 3E+38 it
// is infinite, though a hundredth of it would fit a float.
float gain_step(console::Console& console, float initial, float final) {
  const float step = (final - initial) / 100;
  if (!std::isfinite(step)) console.fatal_error("Overflow");
  return step;
}

void sweep_gains(PolepathState& state, SweepSearches& searches, const PolySolver& solver,
                 Console& console, float initial, float final, float step) {
  state.point_count = 0;
  // The gains first, so that the searches of several can run side by side; each gain is then
  // settled and written in order.
  GainTable gains;
  const int gain_count = sweep_gain_list(initial, final, step, gains);
  searches.begin(state.CN, state.CD, state.n, gains, gain_count,
                 typed_terms(state.typed_coefficients, state.n));
  // The true roots' methods on the centres of their disks in the double lanes of the searches'
  // kernel, where the searches run in lanes.
  std::optional<LaneCentreMethods> in_lanes;
  if (const LaneKernel* kernel = searches.kernel()) in_lanes.emplace(*kernel, searches.centres());
  const CentreMethods& methods =
      in_lanes ? static_cast<const CentreMethods&>(*in_lanes) : one_by_one_methods();
  for (int g = 0; g < gain_count; ++g) {
    const float K = gains[g];
    const SearchResult& found = searches.search(g, kShownPoints - state.point_count);
    // What the lanes decided of the certificate is what roots_certified decides.
    switch (searches.certificate()) {
      case LaneCertificate::kCertified:
        if (!keep_and_write_points(state, found, K)) return;
        continue;
      case LaneCertificate::kRejected:
        build_char_poly(state, K);
        replace_roots(state, found, solver, console, methods);
        break;
      case LaneCertificate::kUndecided:
        build_char_poly(state, K);
        settle_roots(state, found, solver, console, methods);
    }
    if (!write_points(state, K)) return;
  }
}

void gain_sweep(PolepathState& state, SweepSearches& searches, const PolySolver& solver,
                Console& console) {
  console.blank_line();
  console.blank_line();
  const float initial = console.input_number("  Initial K : ", state.typed_initial);
  console.blank_line();
  const float final = console.input_number("  Final   K : ", state.typed_final);
  console.blank_line();
  const float step = gain_step(console, initial, final);
  state.sweep_initial = initial;
  state.sweep_final = final;
  console.blank_line();
  console.blank_line();
  console.print_text("** Compute 300 roots **", Ending::kNewline);
  console.blank_line();
  sweep_gains(state, searches, solver, console, initial, final, step);
}

}  // namespace polepath
