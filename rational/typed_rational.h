// The value of a typed number as an exact rational: the polynomial whose roots stabcheck counts
// is the one typed, 0.1 being 1/10, not its nearest float.
#pragma once

#include <gmpxx.h>

#include "console/typed_input.h"

namespace stabcheck {

mpq_class rational_value(const console::ExactNumber& typed);

}  // namespace stabcheck
