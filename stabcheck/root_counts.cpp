/*
 * Counts the exact array first, because its counts decide whether the single-precision ones can
 * stand in the report.
 */
#include "stabcheck/root_counts.h"

#include "stabcheck/routh_array.h"

namespace stabcheck {

void settle_counts(StabcheckState& state) {
  ExactRouthArray& exact = state.Exact;
  exact.N = state.N;
  build_exact_routh_array(exact);
  count_exact_roots(exact);
  state.FactorCount =
      replacement_hides_jw_roots(exact) && count_with_symmetric_factor(exact, state.Symmetric);

  if (state.SingleBuilt) count_roots(state);
  // The short circuit avoids comparing state.Counts when count_roots has not run.
  state.ExactReport = !state.SingleBuilt || !same_places(exact.Counts, state.Counts);
  if (state.ExactReport) fill_shown_values(exact);
}

}  // namespace stabcheck
