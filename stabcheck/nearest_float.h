// Rounding an exact rational to single precision.
#pragma once

#include <gmpxx.h>

namespace stabcheck {

// The float nearest to value (ties to the even one), as a float operation would round it;
// false, with result unchanged, when value rounds beyond the largest float.
bool nearest_float(const mpq_class& value, float& result);

}  // namespace stabcheck
