// The tables of polepath, allocated once for the whole run and passed by reference to every
// routine of the dialogue. Tables keep their entry 0 unused, so an entry number reads as in the
// dialogue. The parts below the dialogue take and return values; only the dialogue knows this.
#pragma once

#include <array>
#include <string>

#include "polepath/search/char_polynomial.h"
#include "polepath/search/table_sizes.h"
#include "polepath/truth/typed_polynomial.h"
#include "viewer/plot/plot_types.h"
#include "viewer/plot/viewer_state.h"

namespace polepath {

static_assert(kShownPoints == viewer::kMaxPlotPoints);

// Where the roots in RootRe and RootIm come from after find_roots.
enum class RootSource {
  kSearch,      // the single-precision search, its result certified
  kRecomputed,  // the true roots of the typed polynomial, in place of a search that could not
                // be certified
  kNone,        // the typed polynomial has no finite roots: the failure line was printed
};

struct PolepathState {
  // N(s) and D(s) in ascending powers: entry 1 is the constant term.
  CoefficientTable CN{};
  CoefficientTable CD{};
  int order_n = 0;  // order of N(s)
  int order_d = 0;  // order of D(s)
  int n = 0;        // degree of the characteristic polynomial: the larger order

  // The coefficients as typed: exactly, and in doubles for the work of every gain.
  TypedCoefficients typed_coefficients;

  // D(s) + K*N(s) in ascending powers (entry 1 the constant term).
  PolyTable CharPoly{};

  // D(s) + K*N(s) of the last build_char_poly formed exactly, with its gain: the typed number
  // in a listing, the float's value in a sweep.
  TypedPolynomial typed_poly;

  // The roots of the last find_roots, entries 1 to roots_found: as the search accepted them,
  // or the true roots of the typed polynomial when the search could not be certified.
  std::array<float, kRootEntries> RootRe{};
  std::array<float, kRootEntries> RootIm{};
  int roots_found = 0;
  bool search_failed = false;  // the single-precision search stopped at a root
  RootSource root_source = RootSource::kSearch;

  // The swept locus: entries 1 to point_count, at most kMaxSweepPoints.
  std::array<viewer::PlotPoint, kLocusEntries> LocusPoints{};
  int point_count = 0;
  // The gain range of the last sweep, as typed: in floats, and exactly.
  float sweep_initial = 0;
  float sweep_final = 0;
  console::ExactNumber typed_initial;
  console::ExactNumber typed_final;

  std::string PlotTitle;

  viewer::ViewerState viewer;
};

}  // namespace polepath
