// An element of the exact array as the report prints it, in the form of the mask
// "  ##.###^^^^ ": two blanks, a sign position (blank, or a minus below zero), the first
// significant digit, the point, three decimals, E, the exponent's sign and its digits, one
// blank. The exact value is rounded half away from zero to the four digits; the exponent takes
// as many digits as it needs, at least two, so that no value beyond or below the float range
// is lost. Zero prints as " 0.000E+00".
#pragma once

#include <gmpxx.h>

#include <string>

namespace stabcheck {

std::string element_text(const mpq_class& value);

}  // namespace stabcheck
