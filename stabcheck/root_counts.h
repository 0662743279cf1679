// The counts that the report gives: those of the single-precision array where they are right,
// else those of the exact array of the polynomial as typed.
#pragma once

#include "stabcheck/stabcheck_state.h"

namespace stabcheck {

// After build_routh_array: builds the exact array from the typed coefficients (Exact.Coef) and
// counts it (through the symmetric factor where a replaced first element hides roots on the
// jw-axis), forms the single-precision counts where that array was built, and sets ExactReport
// when there are none or they differ from the exact ones; the exact array's shown elements are
// then formed.
void settle_counts(StabcheckState& state);

}  // namespace stabcheck
