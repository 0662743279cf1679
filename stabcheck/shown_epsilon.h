// The epsilon at which the exact array is shown: the single-precision 1E-05 of the specified
// array, unless an element has a pole there or a first element's sign there differs from its
// sign as epsilon tends to 0 (the sign the counts use); then the first of 10^-6, 10^-7, ...
// at which neither happens. Each numerator and denominator has finitely many roots, so the
// search ends.
#pragma once

#include <gmpxx.h>

#include "stabcheck/exact_routh_array.h"

namespace stabcheck {

// After build_exact_routh_array.
mpq_class shown_epsilon(const ExactRouthArray& exact);

}  // namespace stabcheck
