#include "polepath/dialogue/gain_sweep.h"

#include <cmath>

#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/sweep_searches.h"

namespace polepath {

namespace {

// Enough gains to write kMaxSweepPoints points with n = 1; it also ends a zero step whose
// searches all fail.
constexpr int kMaxGains = kMaxSweepPoints;

using console::Console;
using console::Ending;

bool in_range(float K, float step, float final) {
  return step < 0 ? K >= final : K <= final;
}

}  // namespace

float gain_step(console::Console& console, float initial, float final) {
  const float step = (final - initial) / 100;
  if (!std::isfinite(step)) console.fatal_error("Overflow");
  return step;
}

void sweep_gains(PolepathState& state, console::Console& console, float initial, float final,
                 float step) {
  state.point_count = 0;
  // The gains first, in the sweep's float accumulation, so that the searches of several can
  // run side by side; each gain is then settled and written in order.
  int gain_count = 0;
  for (float K = initial; gain_count < kMaxGains && in_range(K, step, final); K = K + step) {
    state.lanes.gains[gain_count] = K;
    gain_count = gain_count + 1;
  }
  begin_lane_searches(state, gain_count);
  for (int g = 0; g < gain_count; ++g) {
    const float K = state.lanes.gains[g];
    run_lanes_until(state, g);
    build_char_poly(state, K);
    take_lane_result(state, g);
    settle_roots(state, console);
    for (int i = 1; i <= state.roots_found; ++i) {
      state.point_count = state.point_count + 1;
      state.LocusPoints[state.point_count] = {state.RootRe[i], state.RootIm[i], K};
      // The point past the last one shown is written before the sweep stops, as the sweep
      // always has; the viewer never shows it.
      if (state.point_count > viewer::kMaxPlotPoints) return;
    }
  }
}

void gain_sweep(PolepathState& state, Console& console) {
  console.blank_line();
  console.blank_line();
  const float initial = console.input_number("  Initial K : ");
  console.blank_line();
  const float final = console.input_number("  Final   K : ");
  console.blank_line();
  const float step = gain_step(console, initial, final);
  console.blank_line();
  console.blank_line();
  console.print_text("** Compute 300 roots **", Ending::kNewline);
  console.blank_line();
  sweep_gains(state, console, initial, final, step);
}

}  // namespace polepath
