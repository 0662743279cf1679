// A function over a box of the plane as a form: for s = c + w in the box, |Re w| <= hu and
// |Im w| <= hv, its value lies in f0 + fw*w + fb*conj(w) + fq*|w|^2 + a disk of radius e.
// Sums and products of forms keep that true: a product's term in |w|^2 (from w times conj(w))
// is kept, its terms in w^2 and conj(w)^2, those of higher order and every rounding go into
// e. The range of a form's real or imaginary part over the box is then an interval. Keeping
// the |w|^2 term lets Im(D conj N) be told from 0 near the real axis, where D and N are large
// and their product nearly real. A box of width 0 is a segment or a point.
#pragma once

#include "polepath/branches/ball_polynomial.h"

namespace polepath::branches {

struct BoxSize {
  double hu = 0;
  double hv = 0;
  double rho = 0;  // at least |w| over the box
};

inline BoxSize box_size(double hu, double hv) {
  return {hu, hv, std::hypot(hu, hv) * (1 + 0x1p-50)};
}

struct BoxForm {
  Complex f0, fw, fb, fq;
  double e = 0;
};

// The polynomial of Taylor coefficients t about the box's centre, or its derivative.
BoxForm value_form(const TaylorBalls& t, const BoxSize& box);
BoxForm derivative_form(const TaylorBalls& t, const BoxSize& box);

// A ball as a form that is constant over the box.
inline BoxForm constant_form(const Ball& b) {
  return {b.mid, {}, {}, b.rad};
}

inline BoxForm conj(const BoxForm& f) {
  return {conj(f.f0), conj(f.fb), conj(f.fw), f.e};
}

BoxForm product(const BoxForm& f, const BoxForm& g, const BoxSize& box);
BoxForm difference(const BoxForm& f, const BoxForm& g, const BoxSize& box);
// f + k*g for a real ball k.
BoxForm plus_scaled(const BoxForm& f, const RealBall& k, const BoxForm& g, const BoxSize& box);

// The range of the real or imaginary part over the box, [mid - spread, mid + spread].
RealBall real_range(const BoxForm& f, const BoxSize& box);
RealBall imaginary_range(const BoxForm& f, const BoxSize& box);

}  // namespace polepath::branches
