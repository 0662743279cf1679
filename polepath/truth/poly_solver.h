// GSL's double-precision solver for all complex roots of a real polynomial (the eigenvalues of
// its balanced companion matrix by QR), with its workspaces allocated once, one per degree.
#pragma once

#include <gsl/gsl_poly.h>

#include <array>
#include <memory>

#include "polepath/search/table_sizes.h"

namespace polepath {

class PolySolver {
 public:
  // The largest degree any solver can be set up for.
  static constexpr int kLimit = kMaxDegree;

  // Turns GSL's error handler off, so that a failure comes back as a status instead of
  // aborting the program, and allocates the workspaces for the degrees 1 to max_degree.
  explicit PolySolver(int max_degree);

  // The d roots of a[0] + a[1]*s + ... + a[d]*s^d into roots[2k] (real part) and roots[2k + 1]
  // (imaginary part), k = 0 to d - 1, in no particular order; complex roots come as exact
  // conjugates. a[d] must not be zero. False when d is outside 1 to max_degree, when a
  // coefficient divided by a[d] leaves the double range, or when the iteration did not
  // converge. Allocates nothing.
  bool solve(const double* a, int d, double* roots) const;

 private:
  struct FreeWorkspace {
    void operator()(gsl_poly_complex_workspace* w) const { gsl_poly_complex_workspace_free(w); }
  };
  std::array<std::unique_ptr<gsl_poly_complex_workspace, FreeWorkspace>, kLimit + 1> workspace_;
};

}  // namespace polepath
