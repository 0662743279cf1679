// A typed decimal as the exact rational it is (0.1 is 1/10, not its nearest float): the numbers
// that stabcheck's array and polepath's exact module decide on.
#pragma once

#include <gmpxx.h>

#include "console/typed_input.h"

namespace rational {

// digits * 10^exponent with its sign, in lowest terms.
mpq_class typed_rational(const console::ExactNumber& typed);

}  // namespace rational
