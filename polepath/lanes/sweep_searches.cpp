#include "polepath/lanes/sweep_searches.h"

#include <algorithm>
#include <cmath>

namespace polepath {

int sweep_gain_list(float initial, float final, float step, GainTable& gains) {
  const auto in_range = [&](float K) { return step < 0 ? K >= final : K <= final; };
  int count = 0;
  // From 0 to 10 by 0.1 the rounded sums pass 10 at the hundredth addition, which leaves 100
  // gains.
  for (float K = initial; count < kMaxGains && in_range(K); K = K + step) {
    gains[count] = K;
    count = count + 1;
  }
  return count;
}

void SweepSearches::begin(const CoefficientTable& cn, const CoefficientTable& cd, int n,
                          const GainTable& gains, int gain_count, const TypedTerms& typed) {
  certificate_ = LaneCertificate::kUndecided;
  if (!in_lanes_) {
    cn_ = cn;
    cd_ = cd;
    lanes_.n = n;
    lanes_.gains = {};
    std::copy(gains.begin(), gains.begin() + gain_count, lanes_.gains.begin());
    next_gain_ = 0;
    return;
  }
  if (kernel_ == nullptr) kernel_ = &lane_kernel();
  LaneBuffers& lanes = lanes_;
  lanes.n = n;
  lanes.cn = cn;
  lanes.cd = cd;
  std::copy(gains.begin(), gains.begin() + gain_count, lanes.gains.begin());
  std::fill(lanes.gains.begin() + gain_count, lanes.gains.end(), 0.0f);
  lanes.gain_count = gain_count;
  lanes.typed = typed;
  lanes.next_gain = 0;
  lanes.limit = 0;
  lanes.in_sweep_order = true;
  lanes.first = 0;
  lanes.count = 0;
  lanes.ended_gain.fill(-1);
  // Every lane idle: see the kernel's EndSearches.
  lanes.busy.fill(0);
  lanes.polishing.fill(0);
  lanes.m.fill(0);
  lanes.z.fill(0);
  lanes.x.fill(0);
  lanes.y.fill(0);
  lanes.coef[0].fill(0);
}

void SweepSearches::start_order(int from, int to, bool last) {
  LaneBuffers& lanes = lanes_;
  for (int k = from; k < to; ++k) lanes.order[k] = k;
  lanes.limit = to;
  // No gain past these can start before the sweep has taken them, so the lanes run out of work
  // while the longest of their searches end. Where there are fewer than two gains a lane, the
  // longest search sets the time, and it should start first: a gain of larger modulus has
  // larger coefficients and roots farther from the start points, and most often takes more
  // steps. (With more gains a lane their loads even out in sweep order, which measured faster;
  // while the window bounds the run, lanes never run out, and each run's own gains end first.)
  if (!last || to - from >= 2 * kernel_->lanes) return;
  lanes.in_sweep_order = false;
  std::sort(lanes.order.begin() + from, lanes.order.begin() + to, [&](int a, int b) {
    const float ka = std::fabs(lanes.gains[a]), kb = std::fabs(lanes.gains[b]);
    return ka != kb ? ka > kb : a > b;
  });
}

int SweepSearches::gains_started() const {
  if (!in_lanes_) return next_gain_;
  int past = 0;
  for (int k = 0; k < lanes_.next_gain; ++k) past = std::max(past, lanes_.order[k] + 1);
  return past;
}

const SearchResult& SweepSearches::search(int g, int points_left) {
  if (!in_lanes_) {
    form_char_poly(cn_, cd_, lanes_.n, lanes_.gains[g], char_poly_);
    run_search(search_, lanes_.n, char_poly_);
    next_gain_ = g + 1;
    return search_.result();
  }
  LaneBuffers& lanes = lanes_;
  if (g < lanes.first || g >= lanes.first + lanes.count) {
    // The gains the sweep is sure to reach: n points for each from g up fit in points_left.
    const int n = lanes.n;
    const int reached = n > 0 ? g + points_left / n + 1 : lanes.gain_count;
    const int limit = std::min({lanes.gain_count, g + kLaneWindow, reached});
    if (limit > lanes.limit) start_order(lanes.limit, limit, limit < g + kLaneWindow);
    lanes.first = g;
    lanes.count = std::min(kMaxBatch, lanes.limit - g);
    kernel_->run(lanes);
  }
  const int slot = LaneBuffers::slot(g);
  const int stored = lanes.stored[slot];
  for (int i = 1; i <= stored; ++i) {
    taken_.re[i] = lanes.root_re[i][slot];
    taken_.im[i] = lanes.root_im[i][slot];
  }
  taken_.stored = stored;
  taken_.roots_found = lanes.roots_found[slot];
  taken_.failed = lanes.failed[slot] != 0;
  certificate_ = static_cast<LaneCertificate>(lanes.certificate[g - lanes.first]);
  return taken_;
}

}  // namespace polepath
