#include "polepath/lanes/sweep_searches.h"

#include <algorithm>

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
    lanes.limit = std::max(lanes.limit, std::min({lanes.gain_count, g + kLaneWindow, reached}));
    lanes.first = g;
    lanes.count = std::min(kernel_->lanes, lanes.limit - g);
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
