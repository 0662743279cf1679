#include "rational/hurwitz.h"

#include <array>
#include <cassert>

namespace rational {

namespace {

// A row of the Routh array: every other coefficient, the highest power first.
using RouthRow = std::array<mpq_class, kMaxHurwitzDegree / 2 + 2>;

}  // namespace

bool is_hurwitz(std::span<const mpq_class> ascending) {
  int n = static_cast<int>(ascending.size()) - 1;
  while (n >= 0 && ascending[n] == 0) --n;
  if (n < 0) return false;
  assert(n <= kMaxHurwitzDegree);
  if (n == 0) return true;
  const int lead = sgn(ascending[n]);
  // Every coefficient of a Hurwitz polynomial has the leading one's sign: a quick answer for
  // most polynomials that are not.
  for (int i = 0; i < n; ++i) {
    if (sgn(ascending[i]) != lead) return false;
  }
  RouthRow upper{}, lower{}, next{};
  for (int j = 0; 2 * j <= n; ++j) upper[j] = ascending[n - 2 * j];
  for (int j = 0; 2 * j + 1 <= n; ++j) lower[j] = ascending[n - 1 - 2 * j];
  // The rows of s^(n-1) down to s^1 each give the first element of the row below them.
  for (int row = 1; row < n; ++row) {
    if (sgn(lower[0]) != lead) return false;
    const mpq_class ratio = upper[0] / lower[0];
    for (size_t j = 0; j + 1 < next.size(); ++j) next[j] = upper[j + 1] - ratio * lower[j + 1];
    next.back() = 0;
    upper.swap(lower);
    lower.swap(next);
  }
  return sgn(lower[0]) == lead;
}

}  // namespace rational
