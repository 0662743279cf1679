/*
 * Finds complex polynomial roots through GSL, reusing one workspace per degree allocated at
 * construction.
 */
#include "polepath/poly_solver.h"

#include <gsl/gsl_errno.h>

#include <new>

namespace polepath {

PolySolver::PolySolver(int max_degree) {
  // GSL's default handler aborts the program; off, process-wide, non-convergence reaches solve as
  // a status.
  gsl_set_error_handler_off();
  for (int d = 1; d <= max_degree && d <= kLimit; ++d) {
    // GSL counts coefficients: degree 3 needs 4.
    workspace_[d].reset(gsl_poly_complex_workspace_alloc(static_cast<size_t>(d) + 1));
    if (!workspace_[d]) throw std::bad_alloc();
  }
}

bool PolySolver::solve(const double* a, int d, double* roots) const {
  if (d < 1 || d > kLimit || !workspace_[d]) return false;
  return gsl_poly_complex_solve(a, static_cast<size_t>(d) + 1, workspace_[d].get(), roots) ==
         GSL_SUCCESS;
}

}  // namespace polepath
