/*
 * Turns typed coefficients, each a double-double with a radius, into polynomials whose values come
 * with an error bound. common_shift picks one power of two for N and D together, so scaling both
 * by it leaves their ratio unchanged. scale_typed applies it, round_polynomial folds every
 * remaining error into one weight per coefficient, and evaluate and taylor_shift carry those
 * weights beside the midpoints.
 */
#include "polepath/branches/ball_polynomial.h"

#include <algorithm>
#include <limits>

namespace polepath::branches {

namespace {

// x * 2^e and a bound of its rounding: exact unless the result leaves the normal range.
double scaled(double x, int e, double& error) {
  const double r = std::ldexp(x, e);
  // A result of 0 from a nonzero x also lands here, so complete underflow still widens the radius.
  if (x != 0 && std::fabs(r) < std::numeric_limits<double>::min()) {
    error += std::numeric_limits<double>::min();
  }
  return r;
}

int highest_exponent(std::span<const TypedBall> c, int scale_exponent, int highest) {
  for (int k = 0; k < static_cast<int>(c.size()); ++k) {
    const double size = std::fabs(c[k].hi) + c[k].rad + std::fabs(c[k].lo);
    if (size == 0 || !std::isfinite(size)) continue;
    // ilogb(size) + 1 makes the power strictly larger than size. With scale_exponent 10,
    // coefficients -3, 0, 0.1 give 2 for k = 0 and -3 + 20 = 17 for k = 2, so the result is 17.
    highest = std::max(highest, std::ilogb(size) + 1 + k * scale_exponent);
  }
  return highest;
}

}  // namespace

int common_shift(std::span<const TypedBall> a, std::span<const TypedBall> b, int scale_exponent) {
  constexpr int kNone = std::numeric_limits<int>::min();
  const int f = highest_exponent(b, scale_exponent, highest_exponent(a, scale_exponent, kNone));
  // With no finite nonzero coefficient, kNone must not escape: subtracting it as a shift would
  // overflow.
  return f == kNone ? 0 : f;
}

void scale_typed(std::span<const TypedBall> ascending, int scale_exponent, int shift,
                 TypedPolynomial& out) {
  out = {};
  const int count = std::min(static_cast<int>(ascending.size()), kMaxDegree + 1);
  for (int k = 0; k < count; ++k) {
    const TypedBall& c = ascending[k];
    if (c.hi == 0 && c.lo == 0 && c.rad == 0) continue;
    double error = 0;
    const int e = k * scale_exponent - shift;
    out.c[k] = {scaled(c.hi, e, error), scaled(c.lo, e, error)};
    const double rad = scaled(c.rad, e, error);
    out.rad[k] = rad + error == 0 ? 0 : (rad + error) * kLift;
    // Skipped zeros never raise the degree, so leading zero coefficients drop out; one with only a
    // radius still counts.
    out.degree = k;
  }
}

void round_polynomial(const TypedPolynomial& typed, BallPolynomial& out) {
  out = {};
  out.degree = typed.degree;
  for (int k = 0; k <= typed.degree; ++k) {
    out.mid[k] = typed.c[k].hi;
    out.weight[k] =
        (typed.rad[k] + std::fabs(typed.c[k].lo) + kEvaluationError * std::fabs(out.mid[k])) *
        kLift;
  }
}

void scale_polynomial(std::span<const TypedBall> ascending, int scale_exponent, int shift,
                      BallPolynomial& out) {
  TypedPolynomial typed;
  scale_typed(ascending, scale_exponent, shift, typed);
  round_polynomial(typed, out);
}

Ball evaluate(const BallPolynomial& p, Complex z) {
  if (p.degree < 0) return {};
  const double r = magnitude(z);
  Complex m = p.coefficient(p.degree);
  double w = p.weight[p.degree];
  if (p.real) {
    for (int k = p.degree - 1; k >= 0; --k) {
      m = m * z + Complex{p.mid[k], 0};
      w = w * r + p.weight[k];
    }
  } else {
    for (int k = p.degree - 1; k >= 0; --k) {
      m = m * z + Complex{p.mid[k], p.mid_im[k]};
      // Horner's scheme on the weights at r >= |z| sums weight[k] * r^k, which bounds coefficient
      // errors and rounding together.
      w = w * r + p.weight[k];
    }
  }
  return {m, w * kLift + kTiny};
}

void taylor_shift(const BallPolynomial& p, Complex c, TaylorBalls& out) {
  const int n = out.degree = p.degree;
  // Only the degree is set here; t and rad keep their former contents, so readers must check
  // degree first.
  if (n < 0) return;
  const double r = magnitude(c);
  for (int k = 0; k <= n; ++k) {
    out.t[k] = {p.mid[k], p.real ? 0 : p.mid_im[k]};
    out.rad[k] = p.weight[k];
  }
  if (p.real && c.im == 0) {
    // A centre on the real axis keeps real coefficients real.
    const double x = c.re;
    for (int i = 0; i < n; ++i) {
      // Repeated synthetic division in place: j must descend, because each step uses the t[j + 1]
      // just updated, and pass i leaves t[i] final. For s^2 about 1, {0, 0, 1} becomes {1, 1, 1},
      // then {1, 2, 1}.
      for (int j = n - 1; j >= i; --j) {
        out.t[j].re += x * out.t[j + 1].re;
        out.rad[j] += r * out.rad[j + 1];
      }
    }
  } else {
    for (int i = 0; i < n; ++i) {
      for (int j = n - 1; j >= i; --j) {
        out.t[j] = out.t[j] + c * out.t[j + 1];
        out.rad[j] += r * out.rad[j + 1];
      }
    }
  }
  for (int k = 0; k <= n; ++k) out.rad[k] = out.rad[k] * kLift + kTiny;
}

}  // namespace polepath::branches
