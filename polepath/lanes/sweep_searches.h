// The root searches of a sweep, side by side: one gain per SIMD lane, each lane running the
// search of search_roots (the same float operations in the same order) from the gain's
// polynomial to its roots, and taking the sweep's next gain when its search ends. The sweep
// takes the results in gain order, so that it prints and stops exactly as with one search after
// the other; with each result comes what the lanes decided of its certificate.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/lanes/lane_buffers.h"
#include "polepath/lanes/lane_centres.h"
#include "polepath/lanes/lane_kernel.h"
#include "polepath/search/char_polynomial.h"
#include "polepath/search/root_search.h"
#include "polepath/search/table_sizes.h"

namespace polepath {

// The gains of a sweep, in order.
using GainTable = std::array<float, kMaxGains>;

// The gains of a sweep into `gains`, in order, and their number: K from `initial` on, K + step
// rounded to float after each, while K has not passed `final` (K >= final for a negative step,
// K <= final otherwise), at most kMaxGains of them (which also ends a zero step).
int sweep_gain_list(float initial, float final, float step, GainTable& gains);

class SweepSearches {
 public:
  // How the gains are searched: in lanes with the widest instruction set (the lanes' module is
  // loaded with the first sweep), or each gain's search alone, one after the other, as a
  // yardstick of the lanes.
  enum Way { kInLanes, kOneAfterTheOther };

  explicit SweepSearches(Way way = kInLanes) : in_lanes_(way == kInLanes) {}
  // In lanes with the given kernel.
  explicit SweepSearches(const LaneKernel& kernel) : kernel_(&kernel) {}

  // Starts the searches of D(s) + K*N(s) (cn and cd as CN and CD, of degree n at most
  // kMaxOrder) for the gains gains[0] to [gain_count - 1]; none runs yet. Each gain's
  // polynomial is formed in its lane as form_char_poly forms it. `typed` describes the typed
  // polynomial (typed.count 0: none), whose certificate the lanes then decide where they can.
  void begin(const CoefficientTable& cn, const CoefficientTable& cd, int n, const GainTable& gains,
             int gain_count, const TypedTerms& typed = {});

  // The search result of gain g, the first gain not taken yet, as search_roots gives it for
  // that gain's polynomial: the lanes run until its search has ended. points_left is how many
  // more points the sweep may write before it stops: a gain is started only when the sweep is
  // sure to reach it, when n points for every gain from g up to it fit. The result stays valid
  // until the next call. Allocates nothing.
  const SearchResult& search(int g, int points_left);

  // For the gain of the last search: what the lanes decided of roots_certified on its result
  // against its typed polynomial (kUndecided where they could not, and always without lanes or
  // typed polynomial).
  LaneCertificate certificate() const { return certificate_; }

  // The kernel of the lanes once a sweep has begun in lanes (else none), and tables for the
  // centres of its Newton methods on a polynomial (LaneKernel::polish and refine).
  const LaneKernel* kernel() const { return in_lanes_ ? kernel_ : nullptr; }
  LaneCentres& centres() { return centres_; }

  // One past the last gain whose search has been started: no gain after it has started.
  int gains_started() const;

 private:
  // The gains `from` to to - 1 may start now: their order in lanes_.order, and the limit to.
  // `last`: no gain after them may start until the sweep has taken them.
  void start_order(int from, int to, bool last);

  bool in_lanes_ = true;
  const LaneKernel* kernel_ = nullptr;  // chosen with the first sweep
  LaneBuffers lanes_;
  SearchResult taken_;
  LaneCertificate certificate_ = LaneCertificate::kUndecided;

  // Without lanes.
  RootSearch search_;
  CoefficientTable cn_, cd_;
  PolyTable char_poly_;
  int next_gain_ = 0;

  // For the true roots of the gains the lanes do not certify.
  LaneCentres centres_;
};

}  // namespace polepath
