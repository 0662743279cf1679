// For tests and benchmarks: polepath's single-precision root search as it was before it learnt
// to stop a start early and to run in lanes: every start runs its 500 steps. The faster
// searches must give exactly its roots and failure flags.
#pragma once

#include "polepath/dialogue/polepath_state.h"

namespace polepath::testing {

// The roots of CharPoly into RootRe and RootIm, roots_found and search_failed, as search_roots
// promises; WorkPoly is its scratch.
void reference_search_roots(PolepathState& state);

}  // namespace polepath::testing
