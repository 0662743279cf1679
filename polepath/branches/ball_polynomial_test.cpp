#include "polepath/branches/ball_polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "polepath/branches/box_form.h"

namespace polepath::branches {
namespace {

using LongComplex = std::complex<long double>;

// The polynomial's value at z in long double from its (exact double) midpoints.
LongComplex long_value(const BallPolynomial& p, LongComplex z) {
  LongComplex v = 0;
  for (int k = p.degree; k >= 0; --k) v = v * z + static_cast<long double>(p.mid[k]);
  return v;
}

bool within(const Ball& b, LongComplex v) {
  return std::abs(v - LongComplex(b.mid.re, b.mid.im)) <= b.rad;
}

BallPolynomial polynomial(const std::vector<TypedBall>& c, int scale = 0) {
  BallPolynomial p;
  scale_polynomial(c, scale, common_shift(c, {}, scale), p);
  return p;
}

// (s + 1)^14 expanded: the evaluation cancels almost everything near -1, and the bound must
// still hold the value; far from -1 it is tight.
std::vector<TypedBall> fourteenth_power() {
  std::vector<TypedBall> c(15);
  double binomial = 1;
  for (int k = 0; k <= 14; ++k) {
    c[k] = {binomial, 0};
    binomial = binomial * (14 - k) / (k + 1);
  }
  return c;
}

TEST(BallPolynomial, EvaluationHoldsTheValueWhereItCancels) {
  const BallPolynomial p = polynomial(fourteenth_power());
  for (const Complex z :
       {Complex{-1.001, 0.0007}, Complex{-0.99, 0}, Complex{0.3, 0.9}, Complex{-1, 1e-9}}) {
    const Ball b = evaluate(p, z);
    EXPECT_TRUE(within(b, long_value(p, {z.re, z.im}))) << z.re << " " << z.im;
  }
  const Ball far = evaluate(p, {0.5, 0.5});
  EXPECT_LT(far.rad, 1e-12 * std::hypot(far.mid.re, far.mid.im));
}

TEST(BallPolynomial, CoefficientWidthsAndScalingEnterTheBound) {
  // 0.1 s^2 - 3 with 0.1 enclosed by its double and a radius of 1e-17; the variable scaled by
  // 2^10: the scaled polynomial at t is p(1024 t) / 2^shift.
  const std::vector<TypedBall> c = {{-3, 0}, {0, 0}, {0.1, 0, 1e-17}};
  const BallPolynomial p = polynomial(c, 10);
  const int shift = common_shift(c, {}, 10);
  const Complex t{0.01, 0.002};
  const Ball b = evaluate(p, t);
  const long double s_re = 1024.0L * t.re, s_im = 1024.0L * t.im;
  const LongComplex s(s_re, s_im);
  const LongComplex exact_low = (0.1L - 1e-17L) * s * s - 3.0L;
  const LongComplex exact_high = (0.1L + 1e-17L) * s * s - 3.0L;
  const long double unit = std::ldexp(1.0L, -shift);
  EXPECT_TRUE(within(b, exact_low * unit));
  EXPECT_TRUE(within(b, exact_high * unit));
  EXPECT_GT(b.rad, 0.9e-17L * std::abs(s * s) * unit);
}

TEST(BallPolynomial, TaylorShiftHoldsTheValuesOverABox) {
  // Over a box about c the value form holds p at the corners and the centre, and the
  // derivative form holds p' there.
  const BallPolynomial p = polynomial(fourteenth_power());
  for (const Complex c : {Complex{-0.8, 0.3}, Complex{-1.2, 0}, Complex{0.1, -0.05}}) {
    TaylorBalls t;
    taylor_shift(p, c, t);
    const BoxSize box = box_size(0.01, 0.02);
    const BoxForm f = value_form(t, box), g = derivative_form(t, box);
    for (const double u : {-0.01, 0.0, 0.01}) {
      for (const double v : {-0.02, 0.0, 0.02}) {
        const LongComplex z(c.re + u, c.im + v), w(u, v);
        const LongComplex linear = LongComplex(f.f0.re, f.f0.im) +
                                   LongComplex(f.fw.re, f.fw.im) * w +
                                   LongComplex(f.fb.re, f.fb.im) * std::conj(w);
        EXPECT_LE(std::abs(long_value(p, z) - linear), f.e);
        LongComplex derivative = 0;
        for (int k = p.degree; k >= 1; --k) derivative = derivative * z + k * p.mid[k] * 1.0L;
        const LongComplex slope = LongComplex(g.f0.re, g.f0.im) + LongComplex(g.fw.re, g.fw.im) * w;
        EXPECT_LE(std::abs(derivative - slope), g.e);
      }
    }
  }
}

}  // namespace
}  // namespace polepath::branches
