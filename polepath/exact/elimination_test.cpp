#include "polepath/exact/elimination.h"

#include <gtest/gtest.h>

#include <vector>

namespace polepath::exact {
namespace {

// Coefficients from the constant term up.
void set_poly(fmpz_poly_t out, const std::vector<long>& coefficients) {
  fmpz_poly_zero(out);
  for (size_t i = 0; i < coefficients.size(); ++i) {
    fmpz_poly_set_coeff_si(out, static_cast<slong>(i), coefficients[i]);
  }
}

struct ValuesCase {
  const char* name;
  std::vector<long> f, a, b;
  std::vector<long> values;  // up to sign
};

TEST(ValuesPolynomial, HasExactlyTheValuesAtTheRoots) {
  const ValuesCase cases[] = {
      // -1/(12s^2 + 3) is 1/6 at both roots of 4s^2 + 3; at t = 0, t b - a = 1 is of degree 0,
      // and its resultant with f lacks the factor 4^2 that the other values have.
      {"a combination of lower degree at t = 0", {3, 0, 4}, {-1}, {3, 0, 12}, {-1, 6}},
      // (s^2 + 1)/(s^2 + 2) is 1/3 at the roots of 2s^2 + 1; at t = 1 the leading terms cancel.
      {"leading terms that cancel at t = 1", {1, 0, 2}, {1, 0, 1}, {2, 0, 1}, {-1, 3}},
      {"values that are not real: -1/(2s) at +-j", {1, 0, 1}, {-1}, {0, 2}, {1, 0, 4}},
  };
  const Deadline deadline = Deadline::never();
  for (const ValuesCase& c : cases) {
    FmpzPoly f, a, b, out, want;
    set_poly(f.v, c.f);
    set_poly(a.v, c.a);
    set_poly(b.v, c.b);
    set_poly(want.v, c.values);
    ASSERT_TRUE(values_polynomial(out.v, f.v, a.v, b.v, deadline)) << c.name;
    if (fmpz_sgn(fmpz_poly_lead(out.v)) != fmpz_sgn(fmpz_poly_lead(want.v))) {
      fmpz_poly_neg(out.v, out.v);
    }
    EXPECT_TRUE(fmpz_poly_equal(out.v, want.v)) << c.name;
  }
}

}  // namespace
}  // namespace polepath::exact
