// Polynomials with interval coefficients, evaluated in doubles with a rigorous bound of every
// error: the coefficients' own widths (a typed decimal is enclosed by its nearest double and the
// bound of what that leaves out) and the rounding of each operation. A value comes out as a
// ball, a complex midpoint and a radius that the true value lies within.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "polepath/truth/double_double.h"

namespace polepath::branches {

// The polynomials' degree: that of N(s) or D(s).
inline constexpr int kMaxDegree = 14;

// A real value known to lie in [mid - rad, mid + rad].
struct RealBall {
  double mid = 0;
  double rad = 0;
};

struct Complex {
  double re = 0;
  double im = 0;
};

// A typed coefficient: its value lies within rad of hi + lo, a double-double (|lo| at most half
// an ulp of hi; 0 where the double holds the value).
struct TypedBall {
  double hi = 0;
  double lo = 0;
  double rad = 0;
};

inline Complex operator+(Complex a, Complex b) {
  return {a.re + b.re, a.im + b.im};
}
inline Complex operator-(Complex a, Complex b) {
  return {a.re - b.re, a.im - b.im};
}
inline Complex operator*(Complex a, Complex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline Complex operator*(double k, Complex a) {
  return {k * a.re, k * a.im};
}
inline Complex conj(Complex a) {
  return {a.re, -a.im};
}

// The relative rounding error of a double, and a factor that lifts a bound computed in
// round-to-nearest over the rounding of its own few hundred operations.
inline constexpr double kUnit = 0x1p-53;
inline constexpr double kLift = 1 + 0x1p-40;
// Beyond every error that underflow leaves in a bound's few hundred operations.
inline constexpr double kTiny = 0x1p-1000;

// An upper bound of |z|.
inline double magnitude(Complex z) {
  return std::hypot(z.re, z.im) * (1 + 0x1p-50);
}

// A polynomial of degree at most kMaxDegree in ascending powers, the variable scaled by a power
// of two and all coefficients by one common power of two: each coefficient's midpoint and its
// weight, the radius plus a bound of the relative rounding error that Horner's scheme and the
// Taylor shift leave per unit of |midpoint|. The typed polynomial's coefficients are real; one
// re-centred on a point off the real axis (typed_shift.h) has complex ones, mid + i mid_im.
struct BallPolynomial {
  int degree = -1;  // -1: identically zero
  bool real = true;
  std::array<double, kMaxDegree + 1> mid{};
  std::array<double, kMaxDegree + 1> mid_im{};
  std::array<double, kMaxDegree + 1> weight{};

  Complex coefficient(int k) const { return {mid[k], real ? 0 : mid_im[k]}; }
};

// The relative rounding error per coefficient that the evaluations below can leave: each term
// passes through at most 2 * kMaxDegree complex multiplications and additions.
inline constexpr double kEvaluationError = 0x1p-45;

// The polynomial sum of c[k] * (2^scale_exponent * t)^k over 2^shift, coefficients taken as the
// balls given; the results' rounding (underflow included) is in the weights.
// The same with the coefficients kept as double-doubles and their radii (underflow's rounding
// among them), as the re-centring in double-double (typed_shift.h) starts from; and those
// rounded to a BallPolynomial, lo taken into the weight.
struct TypedPolynomial {
  int degree = -1;
  std::array<Double2, kMaxDegree + 1> c{};
  std::array<double, kMaxDegree + 1> rad{};
};
void scale_typed(std::span<const TypedBall> ascending, int scale_exponent, int shift,
                 TypedPolynomial& out);
void round_polynomial(const TypedPolynomial& typed, BallPolynomial& out);
void scale_polynomial(std::span<const TypedBall> ascending, int scale_exponent, int shift,
                      BallPolynomial& out);

// The exponent f with every |c[k]| * 2^(k * scale_exponent) below 2^f, over both polynomials:
// the shift that brings their largest scaled coefficient to about 1.
int common_shift(std::span<const TypedBall> a, std::span<const TypedBall> b, int scale_exponent);

// A complex value in the disk of radius `rad` about `mid`.
struct Ball {
  Complex mid;
  double rad = 0;
};

// p(z) by Horner's scheme.
Ball evaluate(const BallPolynomial& p, Complex z);

// The Taylor coefficients of p about c: p(c + w) = sum of t[k] w^k, each a ball.
struct TaylorBalls {
  int degree = -1;
  std::array<Complex, kMaxDegree + 1> t{};
  std::array<double, kMaxDegree + 1> rad{};
};
void taylor_shift(const BallPolynomial& p, Complex c, TaylorBalls& out);

}  // namespace polepath::branches
