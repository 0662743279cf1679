// For tests: the true roots of a polynomial held in float coefficients, found independently of
// the program's solvers by Aberth's simultaneous iteration in long double (64-bit significand).
#pragma once

#include <complex>
#include <vector>

namespace polepath::testing {

using Complex = std::complex<long double>;

// The roots of ascending[0] + ascending[1]*s + ... (the last coefficient not zero); empty when
// the iteration did not settle. Simple roots come out to about the long double precision.
std::vector<Complex> reference_roots(const std::vector<float>& ascending);
// The same for coefficients in long double.
std::vector<Complex> long_double_roots(const std::vector<long double>& ascending);

// The product of (s + r) over the roots, from the constant term up, in doubles (exact for a
// few small whole roots), and the same rounded to float at the end as typed coefficients
// would be.
std::vector<double> product_of_roots(const std::vector<double>& roots);
std::vector<float> from_roots(const std::vector<double>& roots);

// |r - t| / max(1, |t|) for the true root t nearest to r = x + iy.
long double relative_miss(float x, float y, const std::vector<Complex>& roots);

// The least |r - t| / |t| (|r - t| for t = 0) over the true roots t, r = x + iy.
long double relative_error(float x, float y, const std::vector<Complex>& roots);

}  // namespace polepath::testing
