#include "polepath/lanes/sweep_searches.h"

#include <bit>

#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/lane_kernel.h"

namespace polepath {

namespace {

static_assert(LaneBuffers::kMaxDegree >= kMaxOrder);
static_assert(LaneBuffers::kMaxGains >= kMaxSweepPoints);

using Result = LaneBuffers::Result;

// The next first pass of lane l's search into the lane's vector state, with the polynomial of
// its polishing pass.
void load_pass(LaneBuffers& lanes, int l) {
  const RootSearch& search = lanes.search[l];
  const PassPolynomial a = search.polynomial();
  const int d = search.degree();
  for (int j = 0; j <= d; ++j) lanes.coef[j][l] = a(j);
  lanes.degree[l] = d;
  // The reference polynomial changes only with the gain and the zero roots taken.
  const PassPolynomial reference = search.reference();
  if (lanes.reference_of_lane[l] != reference.at) {
    const int reference_degree = search.reference_degree();
    for (int j = 0; j <= reference_degree; ++j) lanes.reference[j][l] = reference(j);
    lanes.reference_degree[l] = reference_degree;
    lanes.reference_of_lane[l] = reference.at;
  }
  lanes.polishing[l] = 0;
  lanes.x[l] = search.start_x();
  lanes.y[l] = search.start_y();
  lanes.steps[l] = 0;
  lanes.busy[l] = 1;
  lanes.idle &= ~(1u << l);
}

// An idle lane holds 0 + 0i on a polynomial of degree 0: its steps vanish at once and never
// meet a subnormal number that would slow the others down.
void idle(LaneBuffers& lanes, int l) {
  lanes.busy[l] = 0;
  lanes.idle |= 1u << l;
  lanes.degree[l] = 0;
  lanes.reference_degree[l] = 0;
  lanes.reference_of_lane[l] = nullptr;
  lanes.polishing[l] = 0;
  lanes.coef[0][l] = 0;
  lanes.x[l] = 0;
  lanes.y[l] = 0;
}

void keep_result(LaneBuffers& lanes, int gain, const RootSearch& search) {
  Result& result = lanes.results[gain % LaneBuffers::kWindow];
  for (int i = 1; i <= search.stored(); ++i) {
    result.re[i] = search.root_re()[i];
    result.im[i] = search.root_im()[i];
  }
  result.stored = search.stored();
  result.roots_found = search.roots_found();
  result.failed = search.failed();
  result.done = true;
}

// Loads lane l's next pass, or keeps its result and leaves it idle when its search has ended.
void continue_lane(LaneBuffers& lanes, int l) {
  if (lanes.search[l].finished()) {
    keep_result(lanes, lanes.gain_of_lane[l], lanes.search[l]);
    idle(lanes, l);
  } else {
    load_pass(lanes, l);
  }
}

// The gain after the last one started goes into lane l when the sweep is sure to reach it.
bool start_gain(PolepathState& state, int l, int g) {
  LaneBuffers& lanes = state.lanes;
  const int s = lanes.next_gain;
  if (s >= lanes.gain_count || s - g >= LaneBuffers::kWindow) return false;
  if (state.point_count + state.n * (s - g) > viewer::kMaxPlotPoints) return false;
  lanes.next_gain = s + 1;
  lanes.results[s % LaneBuffers::kWindow].done = false;
  form_char_poly(state, lanes.gains[s]);
  lanes.gain_of_lane[l] = s;
  lanes.search[l].begin(state.n, state.CharPoly);
  continue_lane(lanes, l);
  return true;
}

// The pass of lane l ended with its event: the search goes on from there. A polishing pass
// tells first how the first pass before it ended.
void end_lane_pass(LaneBuffers& lanes, int l) {
  RootSearch& search = lanes.search[l];
  if (lanes.polishing[l]) search.end_pass(Pass::kConverged, lanes.first_x[l], lanes.first_y[l]);
  float x = lanes.x[l];
  float y = lanes.y[l];
  Pass pass = Pass::kExhausted;
  switch (lanes.event[l]) {
    case LaneBuffers::kConverged:
      pass = Pass::kConverged;
      break;
    case LaneBuffers::kVanished:
      pass = Pass::kVanished;
      break;
    case LaneBuffers::kRepeated:
      // A polishing pass keeps the estimate that its 500th step gives.
      if (search.polishing()) {
        const PassPolynomial a = search.polynomial();
        for (int k = steps_left_in_cycle(lanes.steps[l]); k > 0; --k) {
          newton_step(a, search.degree(), x, y);
        }
      }
      break;
    default:
      break;
  }
  search.end_pass(pass, x, y);
  continue_lane(lanes, l);
}

}  // namespace

void begin_lane_searches(PolepathState& state, int gain_count) {
  LaneBuffers& lanes = state.lanes;
  lanes.gain_count = gain_count;
  lanes.next_gain = 0;
  lanes.idle = 0;
  for (int l = 0; l < LaneBuffers::kMaxLanes; ++l) idle(lanes, l);
  // Lanes beyond the instruction set's stay out of the idle ones.
  lanes.idle &= (lanes.enabled ? (1u << lane_count()) : 1u) - 1;
}

void run_lanes_until(PolepathState& state, int g) {
  LaneBuffers& lanes = state.lanes;
  if (!lanes.enabled) return;
  const Result& wanted = lanes.results[g % LaneBuffers::kWindow];
  for (;;) {
    // Fill the idle lanes; a search that ends at once leaves its lane idle for the next gain.
    for (std::uint32_t idle = lanes.idle; idle != 0; idle &= idle - 1) {
      const int l = std::countr_zero(idle);
      bool started = false;
      while (!lanes.busy[l] && (started = start_gain(state, l, g))) {
      }
      if (!started) break;  // no gain can start now
    }
    // Gain g has started, so while it has not ended its lane is busy and the steps end.
    if (wanted.done && g < lanes.next_gain) return;
    for (std::uint32_t ended = run_lane_steps(lanes); ended != 0; ended &= ended - 1) {
      end_lane_pass(lanes, std::countr_zero(ended));
    }
  }
}

void take_lane_result(PolepathState& state, int g) {
  if (!state.lanes.enabled) {
    search_roots(state);
    return;
  }
  const Result& result = state.lanes.results[g % LaneBuffers::kWindow];
  for (int i = 1; i <= result.stored; ++i) {
    state.RootRe[i] = result.re[i];
    state.RootIm[i] = result.im[i];
  }
  state.roots_found = result.roots_found;
  state.search_failed = result.failed;
}

}  // namespace polepath
