// The tables of polepath, allocated once for the whole run and passed by reference to every
// routine. Tables keep their entry 0 unused, so an entry number reads as in the dialogue.
#pragma once

#include <array>
#include <string>

#include "polepath/lane_buffers.h"
#include "polepath/poly_solver.h"
#include "viewer/view_plot.h"
#include "viewer/viewer_state.h"

namespace polepath {

// The largest order of N(s) and of D(s) the coefficient tables can hold.
inline constexpr int kMaxOrder = 14;
// The sweep writes at most this many points; the viewer shows at most kMaxPlotPoints of them.
inline constexpr int kMaxSweepPoints = viewer::kMaxPlotPoints + 1;

// Where the roots in RootRe and RootIm come from after find_roots.
enum class RootSource {
  kSearch,      // the single-precision search, its result certified
  kRecomputed,  // the double-precision solver, in place of a search that could not be certified
  kNone,        // no finite roots can be had: the failure line was printed
};

struct PolepathState {
  // N(s) and D(s) in ascending powers: entry 1 is the constant term.
  std::array<float, 16> CN{};
  std::array<float, 16> CD{};
  int order_n = 0;  // order of N(s)
  int order_d = 0;  // order of D(s)
  int n = 0;        // degree of the characteristic polynomial: the larger order

  // D(s) + K*N(s) in ascending powers (entry 1 the constant term), and the root finder's
  // working copy in descending powers (entry 1 the leading coefficient).
  std::array<float, 22> CharPoly{};
  std::array<float, 22> WorkPoly{};

  // The roots of the last search, entries 1 to roots_found: as the search accepted them, or
  // as the double-precision solver gave them when the search could not be certified.
  std::array<float, 21> RootRe{};
  std::array<float, 21> RootIm{};
  int roots_found = 0;
  bool search_failed = false;  // the single-precision search stopped at a root
  RootSource root_source = RootSource::kSearch;

  // The solver for roots the search cannot give, set up for every degree n can have.
  PolySolver solver{kMaxOrder};

  // The swept locus: entries 1 to point_count, at most kMaxSweepPoints.
  std::array<viewer::PlotPoint, 303> LocusPoints{};
  int point_count = 0;

  std::string PlotTitle;

  viewer::ViewerState viewer;

  // The sweep's root searches side by side in SIMD lanes.
  LaneBuffers lanes;
};

}  // namespace polepath
