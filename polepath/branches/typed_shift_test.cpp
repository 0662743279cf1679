#include "polepath/branches/typed_shift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace polepath::branches {
namespace {

using LongComplex = std::complex<long double>;

TEST(TypedShift, ReCentredCoefficientsHoldTheTaylorCoefficientsFarTighterThanDoubles) {
  // (s + 1)^14 expanded, re-centred on o = -1 + d: its Taylor coefficients are
  // C(14, k) d^(14 - k), exact in long double for d = 2^-10 and 2^-10 j, and tiny where the
  // expanded coefficients (up to 3432) cancel in doubles to within about 2^-45 * 2^14.
  std::vector<TypedBall> c(15);
  std::vector<long double> binomial(15);
  long double b = 1;
  for (int k = 0; k <= 14; ++k) {
    binomial[k] = b;
    c[k] = {static_cast<double>(b), 0, 0};
    b = b * (14 - k) / (k + 1);
  }
  TypedPolynomial typed;
  scale_typed(c, 0, 0, typed);
  for (const LongComplex d : {LongComplex(0x1p-10L, 0), LongComplex(0, 0x1p-10L)}) {
    BallPolynomial local;
    ASSERT_TRUE(recentre(typed, {-1 + static_cast<double>(d.real()), static_cast<double>(d.imag())},
                         local));
    EXPECT_EQ(local.real, d.imag() == 0);
    for (int k = 0; k <= 14; ++k) {
      const LongComplex exact = binomial[k] * std::pow(d, 14 - k);
      const LongComplex mid(local.mid[k], local.real ? 0 : local.mid_im[k]);
      EXPECT_LE(std::abs(mid - exact), local.weight[k]) << k;
    }
    EXPECT_LT(local.weight[0], 1e-23);
  }
}

TEST(TypedShift, TheSecondDoubleAndTheRadiusOfACoefficientCount) {
  // 1/3 as hi + lo with a radius: the constant coefficient re-centred anywhere is itself, the
  // second double and the radius within its weight.
  const double hi = 1.0 / 3, lo = (1 - 3 * static_cast<long double>(hi)) / 3;
  const std::vector<TypedBall> c = {{hi, lo, 1e-40}};
  TypedPolynomial typed;
  scale_typed(c, 0, 0, typed);
  BallPolynomial local;
  ASSERT_TRUE(recentre(typed, {0.25, 0.5}, local));
  EXPECT_EQ(local.mid[0], hi);
  EXPECT_GE(local.weight[0], 1e-40 + std::fabs(lo));
}

}  // namespace
}  // namespace polepath::branches
