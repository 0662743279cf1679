// The Routh-Hurwitz array of the typed polynomial, with its two special cases (a zero first
// element is replaced by 1E-05, and a row of zeros by the derivative of the auxiliary
// polynomial of the row above it), and the root counts read from its first column.
#pragma once

#include "stabcheck/stabcheck_state.h"

namespace stabcheck {

// Fills R, M, AuxRow, AuxOrder and ZeroRow from N and Coef (N from 1 to kMaxOrder), and sets
// SingleBuilt. Where an element leaves the single-precision range, or Coef(1) is 0 in single
// precision, the array stops there with SingleBuilt false: it has no counts, and the report
// comes from the exact array.
void build_routh_array(StabcheckState& state);

// Forms Counts from the signs of the first column of the finished array.
void count_roots(StabcheckState& state);

}  // namespace stabcheck
