// For the tests of polepath's stable gains: stabcheck's exact Routh-Hurwitz array as an
// independent judge of where the roots of a rational polynomial lie.
#pragma once

#include <gmpxx.h>

#include <vector>

namespace testing_support {

// Whether every root of c[0] + c[1] s + ... (leading zeros dropped, degree 1 to 7) lies in the
// open left half-plane, by stabcheck's exact array and its counts.
bool routh_counts_all_left(std::vector<mpq_class> c);

}  // namespace testing_support
