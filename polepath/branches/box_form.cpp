#include "polepath/branches/box_form.h"

namespace polepath::branches {

namespace {

// |z| bounded by |Re z| + |Im z|: no square root in the inner loop.
double size(Complex z) {
  return std::fabs(z.re) + std::fabs(z.im);
}

// A bound of |f| over the box, and of its part without e alone.
double linear_size(const BoxForm& f, const BoxSize& box) {
  return size(f.f0) + (size(f.fw) + size(f.fb) + size(f.fq) * box.rho) * box.rho;
}
double bound(const BoxForm& f, const BoxSize& box) {
  return linear_size(f, box) + f.e;
}

// The rounding of a coefficient that is a sum of at most two complex products of sizes up to
// `scale` (a product rounds within 2^0.5 * 2u of |a||b|, the sum within u more).
constexpr double kProductRounding = 8 * kUnit;

}  // namespace

BoxForm value_form(const TaylorBalls& t, const BoxSize& box) {
  BoxForm f;
  if (t.degree < 0) return f;
  f.f0 = t.t[0];
  if (t.degree >= 1) f.fw = t.t[1];
  double tail = 0;
  for (int k = t.degree; k >= 2; --k) tail = tail * box.rho + size(t.t[k]) + t.rad[k];
  const double r1 = t.degree >= 1 ? t.rad[1] : 0;
  f.e = (t.rad[0] + r1 * box.rho + tail * box.rho * box.rho) * kLift + kTiny;
  return f;
}

BoxForm derivative_form(const TaylorBalls& t, const BoxSize& box) {
  BoxForm f;
  if (t.degree < 1) return f;
  f.f0 = t.t[1];
  if (t.degree >= 2) f.fw = 2.0 * t.t[2];
  double tail = 0;
  for (int k = t.degree; k >= 3; --k) tail = tail * box.rho + k * (size(t.t[k]) + t.rad[k]);
  const double r2 = t.degree >= 2 ? 2 * t.rad[2] : 0;
  f.e = (t.rad[1] + r2 * box.rho + tail * box.rho * box.rho) * kLift + kTiny;
  return f;
}

BoxForm product(const BoxForm& f, const BoxForm& g, const BoxSize& box) {
  BoxForm h;
  h.f0 = f.f0 * g.f0;
  h.fw = f.f0 * g.fw + f.fw * g.f0;
  h.fb = f.f0 * g.fb + f.fb * g.f0;
  h.fq = (f.f0 * g.fq + f.fq * g.f0) + (f.fw * g.fb + f.fb * g.fw);
  const double f0 = size(f.f0), g0 = size(g.f0);
  const double f1 = size(f.fw) + size(f.fb), g1 = size(g.fw) + size(g.fb);
  const double fq = size(f.fq), gq = size(g.fq);
  const double rho = box.rho, rho2 = rho * rho;
  // w^2 and conj(w)^2, then the third and fourth orders.
  const double second = (size(f.fw) * size(g.fw) + size(f.fb) * size(g.fb)) * rho2;
  const double higher = (fq * g1 + f1 * gq) * rho2 * rho + fq * gq * rho2 * rho2;
  const double rounding = kProductRounding * (f0 * g0 + (f0 * g1 + f1 * g0) * rho +
                                              2 * (f0 * gq + fq * g0 + f1 * g1) * rho2);
  h.e = (second + higher + f.e * bound(g, box) + g.e * linear_size(f, box) + rounding) * kLift +
        kTiny;
  return h;
}

BoxForm difference(const BoxForm& f, const BoxForm& g, const BoxSize& box) {
  BoxForm h{f.f0 - g.f0, f.fw - g.fw, f.fb - g.fb, f.fq - g.fq, 0};
  const double rounding = 2 * kUnit * (linear_size(f, box) + linear_size(g, box));
  h.e = (f.e + g.e + rounding) * kLift + kTiny;
  return h;
}

BoxForm plus_scaled(const BoxForm& f, const RealBall& k, const BoxForm& g, const BoxSize& box) {
  BoxForm h{f.f0 + k.mid * g.f0, f.fw + k.mid * g.fw, f.fb + k.mid * g.fb, f.fq + k.mid * g.fq, 0};
  const double km = std::fabs(k.mid);
  const double rounding = 4 * kUnit * (linear_size(f, box) + km * linear_size(g, box));
  h.e = (f.e + km * g.e + k.rad * bound(g, box) + rounding) * kLift + kTiny;
  return h;
}

namespace {

// The range of q |w|^2, |w|^2 from 0 to rho^2: about its middle.
RealBall square_term(double q, const BoxSize& box) {
  const double half = q * box.rho * box.rho / 2;
  return {half, std::fabs(half)};
}

}  // namespace

// Re(fw w + fb conj w) = (Re fw + Re fb) u + (Im fb - Im fw) v and
// Im(fw w + fb conj w) = (Im fw + Im fb) u + (Re fw - Re fb) v, w = u + iv.
// The midpoint's rounding is in the spread: it is below u of |f0| + |q| rho^2.
RealBall real_range(const BoxForm& f, const BoxSize& box) {
  const RealBall q = square_term(f.fq.re, box);
  const double mid = f.f0.re + q.mid;
  const double spread = std::fabs(f.fw.re + f.fb.re) * box.hu +
                        std::fabs(f.fb.im - f.fw.im) * box.hv + q.rad + f.e +
                        kUnit * (std::fabs(f.f0.re) + 2 * q.rad);
  return {mid, spread * kLift + kTiny};
}

RealBall imaginary_range(const BoxForm& f, const BoxSize& box) {
  const RealBall q = square_term(f.fq.im, box);
  const double mid = f.f0.im + q.mid;
  const double spread = std::fabs(f.fw.im + f.fb.im) * box.hu +
                        std::fabs(f.fw.re - f.fb.re) * box.hv + q.rad + f.e +
                        kUnit * (std::fabs(f.f0.im) + 2 * q.rad);
  return {mid, spread * kLift + kTiny};
}

}  // namespace polepath::branches
