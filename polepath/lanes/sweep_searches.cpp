#include "polepath/lanes/sweep_searches.h"

#include <bit>

#include "polepath/lanes/lane_kernel.h"

namespace polepath {

int sweep_gain_list(float initial, float final, float step, GainTable& gains) {
  const auto in_range = [&](float K) { return step < 0 ? K >= final : K <= final; };
  int count = 0;
  for (float K = initial; count < kMaxGains && in_range(K); K = K + step) {
    gains[count] = K;
    count = count + 1;
  }
  return count;
}

// The next first pass of lane l's search into the lane's vector state, with the polynomial of
// its polishing pass.
void SweepSearches::load_pass(int l) {
  const RootSearch& search = search_[l];
  const PassPolynomial a = search.polynomial();
  const int d = search.degree();
  for (int j = 0; j <= d; ++j) lanes_.coef[j][l] = a(j);
  lanes_.degree[l] = d;
  // The reference polynomial changes only with the gain and the zero roots taken.
  const PassPolynomial reference = search.reference();
  if (reference_of_lane_[l] != reference.at) {
    const int reference_degree = search.reference_degree();
    for (int j = 0; j <= reference_degree; ++j) lanes_.reference[j][l] = reference(j);
    lanes_.reference_degree[l] = reference_degree;
    reference_of_lane_[l] = reference.at;
  }
  lanes_.polishing[l] = 0;
  lanes_.x[l] = search.start_x();
  lanes_.y[l] = search.start_y();
  lanes_.steps[l] = 0;
  lanes_.busy[l] = 1;
  idle_ &= ~(1u << l);
}

// An idle lane holds 0 + 0i on a polynomial of degree 0: its steps vanish at once and never
// meet a subnormal number that would slow the others down.
void SweepSearches::idle(int l) {
  lanes_.busy[l] = 0;
  idle_ |= 1u << l;
  lanes_.degree[l] = 0;
  lanes_.reference_degree[l] = 0;
  reference_of_lane_[l] = nullptr;
  lanes_.polishing[l] = 0;
  lanes_.coef[0][l] = 0;
  lanes_.x[l] = 0;
  lanes_.y[l] = 0;
}

// Loads lane l's next pass, or keeps its result and leaves it idle when its search has ended.
void SweepSearches::continue_lane(int l) {
  if (search_[l].finished()) {
    // The entries written and the counts: most of the tables are never written.
    const int slot = gain_of_lane_[l] % kLaneWindow;
    const SearchResult& found = search_[l].result();
    SearchResult& kept = results_[slot];
    for (int i = 1; i <= found.stored; ++i) {
      kept.re[i] = found.re[i];
      kept.im[i] = found.im[i];
    }
    kept.stored = found.stored;
    kept.roots_found = found.roots_found;
    kept.failed = found.failed;
    done_[slot] = true;
    idle(l);
  } else {
    load_pass(l);
  }
}

// The gain after the last one started goes into lane l when the sweep is sure to reach it.
bool SweepSearches::start_gain(int l, int g, int points_left) {
  const int s = next_gain_;
  if (s >= gain_count_ || s - g >= kLaneWindow) return false;
  if (n_ * (s - g) > points_left) return false;
  next_gain_ = s + 1;
  done_[s % kLaneWindow] = false;
  form_char_poly(cn_, cd_, n_, gains_[s], char_poly_);
  gain_of_lane_[l] = s;
  search_[l].begin(n_, char_poly_);
  continue_lane(l);
  return true;
}

// The pass of lane l ended with its event: the search goes on from there. A polishing pass
// tells first how the first pass before it ended.
void SweepSearches::end_lane_pass(int l) {
  RootSearch& search = search_[l];
  if (lanes_.polishing[l]) search.end_pass(Pass::kConverged, lanes_.first_x[l], lanes_.first_y[l]);
  float x = lanes_.x[l];
  float y = lanes_.y[l];
  Pass pass = Pass::kExhausted;
  switch (lanes_.event[l]) {
    case LaneBuffers::kConverged:
      pass = Pass::kConverged;
      break;
    case LaneBuffers::kVanished:
      pass = Pass::kVanished;
      break;
    case LaneBuffers::kRepeated:
      if (search.polishing()) {
        step_to_the_last(search.polynomial(), search.degree(), lanes_.steps[l], x, y);
      }
      break;
    default:
      break;
  }
  search.end_pass(pass, x, y);
  continue_lane(l);
}

void SweepSearches::begin(const CoefficientTable& cn, const CoefficientTable& cd, int n,
                          const GainTable& gains, int gain_count) {
  cn_ = cn;
  cd_ = cd;
  n_ = n;
  for (int g = 0; g < gain_count; ++g) gains_[g] = gains[g];
  gain_count_ = gain_count;
  next_gain_ = 0;
  idle_ = 0;
  for (int l = 0; l < kMaxLanes; ++l) idle(l);
  // Lanes beyond the instruction set's stay out of the idle ones.
  idle_ &= (in_lanes_ ? (1u << lane_count()) : 1u) - 1;
}

const SearchResult& SweepSearches::search(int g, int points_left) {
  if (!in_lanes_) {
    form_char_poly(cn_, cd_, n_, gains_[g], char_poly_);
    run_search(search_[0], n_, char_poly_);
    next_gain_ = g + 1;
    return search_[0].result();
  }
  const SearchResult& wanted = results_[g % kLaneWindow];
  const bool& done = done_[g % kLaneWindow];
  for (;;) {
    // Fill the idle lanes; a search that ends at once leaves its lane idle for the next gain.
    for (std::uint32_t idle = idle_; idle != 0; idle &= idle - 1) {
      const int l = std::countr_zero(idle);
      bool started = false;
      while (!lanes_.busy[l] && (started = start_gain(l, g, points_left))) {
      }
      if (!started) break;  // no gain can start now
    }
    // Gain g has started, so while it has not ended its lane is busy and the steps end.
    if (g < next_gain_ && done) return wanted;
    for (std::uint32_t ended = run_lane_steps(lanes_); ended != 0; ended &= ended - 1) {
      end_lane_pass(std::countr_zero(ended));
    }
  }
}

}  // namespace polepath
