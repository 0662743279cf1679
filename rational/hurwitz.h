// The exact Hurwitz decision: whether every root of a real polynomial with rational
// coefficients lies in the open left half-plane, decided in rational arithmetic, never with a
// tolerance.
#pragma once

#include <gmpxx.h>

#include <span>

namespace rational {

// The largest degree is_hurwitz takes.
inline constexpr int kMaxHurwitzDegree = 14;

// True when every root of c[0] + c[1] s + c[2] s^2 + ... (ascending powers; zero leading
// entries are no degree) lies in the open left half-plane: the Routh array's first column is
// free of zeros and of one sign. A non-zero constant, which has no roots, is Hurwitz; the zero
// polynomial is not. At most kMaxHurwitzDegree + 1 coefficients count.
bool is_hurwitz(std::span<const mpq_class> ascending);

}  // namespace rational
