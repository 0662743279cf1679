// The root searches of a sweep run side by side: one gain per SIMD lane, each lane running the
// search of search_roots (the same float operations in the same order), lanes refilled from the
// sweep's gains as their searches end. The sweep takes the results in gain order, so that it
// prints and stops exactly as with one search after the other.
#pragma once

#include "polepath/dialogue/polepath_state.h"

namespace polepath {

// Starts the searches of the gains lanes.gains[0] to [gain_count - 1]; none runs yet.
void begin_lane_searches(PolepathState& state, int gain_count);

// Runs the lanes until the search of gain g has ended (g is the first gain not taken yet). A
// gain is started only when the sweep certainly reaches it: when point_count plus n points for
// every gain started and not taken is at most kMaxPlotPoints. Leaves CharPoly changed.
void run_lanes_until(PolepathState& state, int g);

// The result of gain g into RootRe, RootIm, roots_found and search_failed, as search_roots
// would give it for the CharPoly of that gain, which must be in place (with lanes off it runs
// search_roots itself).
void take_lane_result(PolepathState& state, int g);

}  // namespace polepath
