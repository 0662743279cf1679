/*
 * Turns the coefficients round for stabcheck's array and compares its left-half-plane count with
 * the degree.
 */
#include "testing/routh_counts.h"

#include "stabcheck/exact_routh_array.h"

namespace testing_support {

bool routh_counts_all_left(std::vector<mpq_class> c) {
  while (!c.empty() && c.back() == 0) c.pop_back();
  stabcheck::ExactRouthArray exact;
  exact.N = static_cast<int>(c.size()) - 1;
  // For N = 2, Coef[1] = c[2] and Coef[3] = c[0].
  for (int k = 1; k <= exact.N + 1; ++k) exact.Coef[k] = c[exact.N + 1 - k];
  stabcheck::build_exact_routh_array(exact);
  stabcheck::count_exact_roots(exact);
  return exact.Counts.LhpCount == exact.N;
}

}  // namespace testing_support
