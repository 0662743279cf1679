// The root searches of a sweep, side by side: one gain per SIMD lane, each lane running the
// search of search_roots (the same float operations in the same order), lanes refilled from the
// sweep's gains as their searches end. The sweep takes the results in gain order, so that it
// prints and stops exactly as with one search after the other.
#pragma once

#include <array>
#include <cstdint>

#include "polepath/lanes/lane_buffers.h"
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
  // In lanes, or (in_lanes false) each gain's search alone, one after the other, as a yardstick
  // of the lanes.
  explicit SweepSearches(bool in_lanes = true) : in_lanes_(in_lanes) {}

  // Starts the searches of D(s) + K*N(s) (cn and cd as CN and CD, of degree n at most
  // kMaxOrder) for the gains gains[0] to [gain_count - 1]; none runs yet. Each gain's
  // polynomial is formed here, in tables of its own, as form_char_poly forms it.
  void begin(const CoefficientTable& cn, const CoefficientTable& cd, int n, const GainTable& gains,
             int gain_count);

  // The search result of gain g, the first gain not taken yet, as search_roots gives it for
  // that gain's polynomial: the lanes run until its search has ended. points_left is how many
  // more points the sweep may write before it stops: a gain is started only when the sweep is
  // sure to reach it, when n points for every gain from g up to it fit. The result stays valid
  // until the next call. Allocates nothing.
  const SearchResult& search(int g, int points_left);

  // The number of gains whose searches have been started.
  int gains_started() const { return next_gain_; }

 private:
  void load_pass(int l);
  void idle(int l);
  void continue_lane(int l);
  bool start_gain(int l, int g, int points_left);
  void end_lane_pass(int l);

  bool in_lanes_;
  LaneBuffers lanes_;
  std::uint32_t idle_ = 0;  // the lanes of the instruction set that hold no search, bit by lane
  std::array<RootSearch, kMaxLanes> search_;
  std::array<int, kMaxLanes> gain_of_lane_;
  // Where each lane's reference polynomial was copied from, null since the lane went idle.
  std::array<const float*, kMaxLanes> reference_of_lane_{};

  // A gain's search result, kept in entry gain % kLaneWindow until it is taken, and whether
  // its search has ended.
  std::array<SearchResult, kLaneWindow> results_;
  std::array<bool, kLaneWindow> done_{};

  CoefficientTable cn_, cd_;
  int n_ = 0;
  PolyTable char_poly_;  // the polynomial of the gain started last
  GainTable gains_;
  int gain_count_ = 0;
  int next_gain_ = 0;  // the first gain not started
};

}  // namespace polepath
