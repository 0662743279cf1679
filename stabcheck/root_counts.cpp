#include "stabcheck/root_counts.h"

#include "stabcheck/routh_array.h"

namespace stabcheck {

void settle_counts(StabcheckState& state, console::Console& console) {
  count_roots(state);

  ExactRouthArray& exact = state.Exact;
  exact.N = state.N;
  for (int k = 0; k < static_cast<int>(state.Coef.size()); ++k) exact.Coef[k] = state.Coef[k];
  build_exact_routh_array(exact);
  count_exact_roots(exact);
  state.FactorCount =
      replacement_hides_jw_roots(exact) && count_with_symmetric_factor(exact, state.Symmetric);

  state.ExactReport = !same_places(exact.Counts, state.Counts);
  if (state.ExactReport && !fill_shown_values(exact)) console.fatal_error("Overflow");
}

}  // namespace stabcheck
