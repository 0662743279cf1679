#include "polepath/branches/locus_boxes.h"

#include <algorithm>

namespace polepath::branches {

namespace {

// The steps of halving a side down to the stretch where its sign change lies.
constexpr int kSideSteps = 6;

// The half width of [lo, hi] about its computed midpoint, rounded up.
double half_width(double lo, double hi, double mid) {
  return std::max(hi - mid, mid - lo) * (1 + 0x1p-50);
}

bool positive(const RealBall& r) {
  return r.mid - r.rad > 0;
}
bool nonpositive(const RealBall& r) {
  return r.mid + r.rad <= 0;
}
bool excludes_zero(const RealBall& r) {
  return std::fabs(r.mid) > r.rad;
}

// A centre at which the doubles tell neither H's sign nor G's from 0: not a point inside a
// branch (H < 0 there), nor one beside it (H > 0 or G != 0), but one where the evaluation's
// error hides them, in a cluster of roots or at an end.
bool blurred_at(const RealBall& h, const RealBall& g) {
  return !positive(h) && !nonpositive(h) && !excludes_zero(g);
}

}  // namespace

void LocusBoxes::set(const BallPolynomial& d, const BallPolynomial& n, RealBall k1, RealBall k2) {
  d_ = d;
  n_ = n;
  k1_ = k1;
  k2_ = k2;
  work_ = 0;
}

void LocusBoxes::shift_to(Complex c) {
  ++work_;
  taylor_shift(d_, c, td_);
  taylor_shift(n_, c, tn_);
}

RealBall LocusBoxes::h_range(const BoxSize& size) const {
  const BoxForm d = value_form(td_, size);
  const BoxForm n = value_form(tn_, size);
  const BoxForm p1 = plus_scaled(d, k1_, n, size);
  const BoxForm p2 = plus_scaled(d, k2_, n, size);
  return real_range(product(p1, conj(p2), size), size);
}

bool LocusBoxes::misses_away(const Box& box) {
  const double xc = (box.x0 + box.x1) / 2, yc = (box.y0 + box.y1) / 2;
  const BoxSize size = box_size(half_width(box.x0, box.x1, xc), half_width(box.y0, box.y1, yc));
  shift_to({xc, yc});
  if (positive(h_range(size))) return true;
  const BoxForm d = value_form(td_, size);
  const BoxForm n = value_form(tn_, size);
  if (excludes_zero(imaginary_range(product(d, conj(n), size), size))) return true;
  const BoxSize point{};
  const BoxForm dc = value_form(td_, point), nc = value_form(tn_, point);
  blurred_ = blurred_at(h_range(point), imaginary_range(product(dc, conj(nc), point), point));
  return false;
}

bool LocusBoxes::misses_near(const Box& box, bool holds_axis) {
  const double xc = (box.x0 + box.x1) / 2;
  const double hu = half_width(box.x0, box.x1, xc);
  const double reach = std::max(std::fabs(box.y0), std::fabs(box.y1)) * (1 + 0x1p-50);
  const BoxSize size = box_size(hu, reach);
  shift_to({xc, 0});
  if (positive(h_range(size))) return true;
  const BoxForm d = value_form(td_, size), n = value_form(tn_, size);
  const BoxForm dd = derivative_form(td_, size), dn = derivative_form(tn_, size);
  const BoxForm g = difference(product(dd, conj(n), size), product(d, conj(dn), size), size);
  if (excludes_zero(real_range(g, size)) && (!holds_axis || positive(h_range(box_size(hu, 0)))))
    return true;
  const BoxSize point{};
  const BoxForm dc = value_form(td_, point), nc = value_form(tn_, point);
  const BoxForm ddc = derivative_form(td_, point), dnc = derivative_form(tn_, point);
  const BoxForm gc =
      difference(product(ddc, conj(nc), point), product(dc, conj(dnc), point), point);
  blurred_ = blurred_at(h_range(point), real_range(gc, point));
  return false;
}

bool LocusBoxes::misses(const Box& box) {
  blurred_ = false;
  if (box.y0 <= 0 && box.y1 >= 0) return misses_near(box, true);
  const double nearest = std::min(std::fabs(box.y0), std::fabs(box.y1));
  if (nearest >= box.y1 - box.y0) return misses_away(box);
  return misses_near(box, false) || misses_away(box);
}

LocusBoxes::Sign LocusBoxes::g_sign(Complex z) {
  if (z.im == 0) return Sign::kUnknown;
  ++work_;
  const BoxSize point{};
  const BoxForm d = constant_form(evaluate(d_, z));
  const BoxForm n = constant_form(evaluate(n_, z));
  const RealBall j = imaginary_range(product(d, conj(n), point), point);
  if (!excludes_zero(j)) return Sign::kUnknown;
  return (j.mid > 0) == (z.im > 0) ? Sign::kPositive : Sign::kNegative;
}

bool LocusBoxes::h_nonpositive_at(double x) {
  ++work_;
  const BoxSize point{};
  const BoxForm d = constant_form(evaluate(d_, {x, 0}));
  const BoxForm n = constant_form(evaluate(n_, {x, 0}));
  const BoxForm p1 = plus_scaled(d, k1_, n, point);
  const BoxForm p2 = plus_scaled(d, k2_, n, point);
  return nonpositive(real_range(product(p1, conj(p2), point), point));
}

bool LocusBoxes::side_meets(Complex a, Complex b, Sign sa, Sign sb) {
  if (sa == Sign::kUnknown || sb == Sign::kUnknown || sa == sb) return false;
  for (int step = 0; step < kSideSteps; ++step) {
    // G has a zero between a and b; it is a point of the locus where H <= 0 there.
    const Complex m{(a.re + b.re) / 2, (a.im + b.im) / 2};
    const BoxSize size = box_size(half_width(std::min(a.re, b.re), std::max(a.re, b.re), m.re),
                                  half_width(std::min(a.im, b.im), std::max(a.im, b.im), m.im));
    shift_to(m);
    const RealBall h = h_range(size);
    if (nonpositive(h)) return true;
    if (positive(h)) return false;
    const Sign sm = g_sign(m);
    if (sm == Sign::kUnknown) return false;
    (sm == sa ? a : b) = m;
  }
  return false;
}

bool LocusBoxes::meets(const Box& box) {
  if (box.y0 <= 0 && box.y1 >= 0) {
    const double xc = (box.x0 + box.x1) / 2;
    if (h_nonpositive_at(xc) || h_nonpositive_at(box.x0) || h_nonpositive_at(box.x1)) {
      return true;
    }
  }
  const Complex corner[4] = {
      {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  Sign sign[4];
  for (int i = 0; i < 4; ++i) sign[i] = g_sign(corner[i]);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (side_meets(corner[i], corner[j], sign[i], sign[j])) return true;
  }
  return false;
}

}  // namespace polepath::branches
