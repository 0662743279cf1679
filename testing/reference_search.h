// For tests and benchmarks: polepath's single-precision root search as it was before it learnt
// to stop a start early and to run in lanes: every start runs its 500 steps. The faster
// searches must give exactly its roots and failure flags. It shares no code with them, the
// accept rule included, so that it is a yardstick of its own.
#pragma once

#include <array>

#include "polepath/search/table_sizes.h"

namespace polepath::testing {

// The roots as the search stores them: entries 1 to stored of RootRe and RootIm (a pair
// accepted at degree 1 stores one more than n), roots_found of them counted.
struct ReferenceRoots {
  std::array<float, kPolyEntries> RootRe, RootIm;
  int stored = 0;
  int roots_found = 0;
  bool search_failed = false;
};

// The roots of the polynomial of degree n in CharPoly, entries 1 to n + 1 from the constant
// term up.
ReferenceRoots reference_search_roots(int n, const std::array<float, kPolyEntries>& CharPoly);

}  // namespace polepath::testing
