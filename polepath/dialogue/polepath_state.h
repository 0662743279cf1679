// The tables of polepath, allocated once for the whole run and passed by reference to every
// routine. Tables keep their entry 0 unused, so an entry number reads as in the dialogue.
#pragma once

#include <array>
#include <string>

#include "console/typed_input.h"
#include "polepath/exact/typed_value.h"
#include "polepath/lanes/lane_buffers.h"
#include "polepath/truth/poly_solver.h"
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
  kRecomputed,  // the true roots of the typed polynomial, in place of a search that could not
                // be certified
  kNone,        // the typed polynomial has no finite roots: the failure line was printed
};

struct PolepathState {
  // N(s) and D(s) in ascending powers: entry 1 is the constant term.
  std::array<float, 16> CN{};
  std::array<float, 16> CD{};
  int order_n = 0;  // order of N(s)
  int order_d = 0;  // order of D(s)
  int n = 0;        // degree of the characteristic polynomial: the larger order

  // The coefficients as typed, exactly, and as doubles for the work of every gain; entries
  // above an order + 1 are zero. Without typed values (coefficients_typed false, as when a
  // caller fills CN and CD itself) each float stands for its own value.
  bool coefficients_typed = false;
  std::array<console::ExactNumber, 16> CN_typed{};
  std::array<console::ExactNumber, 16> CD_typed{};
  std::array<TypedValue, 16> CN_value{};
  std::array<TypedValue, 16> CD_value{};

  // D(s) + K*N(s) in ascending powers (entry 1 the constant term), and the root finder's
  // working copy in descending powers (entry 1 the leading coefficient).
  std::array<float, 22> CharPoly{};
  std::array<float, 22> WorkPoly{};

  // The gain of the last build_char_poly: the typed number in a listing, the float's value in
  // a sweep; and D(s) + K*N(s) with it, formed exactly, entries 1 to n + 1 as in CharPoly.
  float gain = 0;
  bool gain_typed = false;
  console::ExactNumber typed_gain;
  std::array<TypedValue, 22> TypedPoly{};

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
