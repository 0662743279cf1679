#include "polepath/truth/poly_solver.h"

#include <gsl/gsl_errno.h>

#include <cmath>
#include <new>

namespace polepath {

PolySolver::PolySolver(int max_degree) {
  gsl_set_error_handler_off();
  for (int d = 1; d <= max_degree && d <= kLimit; ++d) {
    workspace_[d].reset(gsl_poly_complex_workspace_alloc(static_cast<size_t>(d) + 1));
    if (!workspace_[d]) throw std::bad_alloc();
  }
}

bool PolySolver::solve(const double* a, int d, double* roots) const {
  if (d < 1 || d > kLimit || !workspace_[d]) return false;
  // The companion matrix holds a[i] / a[d]; GSL's balancing never ends on an infinite column
  // (a leading coefficient far smaller than the others, such as a denormal), so such a
  // polynomial is not tried.
  double column = 0;
  for (int i = 0; i < d; ++i) column += std::fabs(a[i] / a[d]);
  if (!std::isfinite(column)) return false;
  return gsl_poly_complex_solve(a, static_cast<size_t>(d) + 1, workspace_[d].get(), roots) ==
         GSL_SUCCESS;
}

}  // namespace polepath
