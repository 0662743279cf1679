/*
 * Decides whether the locus of a gain range misses or meets a box, where a true answer is certain
 * and a false one means undecided. misses() re-centres both polynomials on the box, bounds H and G
 * over it, and on failure tests the centre alone to fill the blur flags. meets() instead seeks one
 * certain point, first on the real axis, then along the sides. The shifted polynomials are shared
 * state that shift_to() replaces, so a range must be taken before the next shift. set() comes
 * first, since work_ starts null and is written through.
 */
#include "polepath/branches/locus_boxes.h"

#include <algorithm>

#include "polepath/truth/double_double.h"

namespace polepath::branches {

namespace {

// The steps of halving a side down to the stretch where its sign change lies.
constexpr int kSideSteps = 6;

// The half width of [lo, hi] about its computed midpoint, rounded up.
double half_width(double lo, double hi, double mid) {
  return std::max(hi - mid, mid - lo) * (1 + 0x1p-50);
}

// The tests are strict about 0: mid 2 and rad 2 give [0, 4], neither positive nor clear of zero,
// while [-4, 0] counts as nonpositive because H = 0 belongs to the locus. A NaN fails all three
// tests and so stays undecided.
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

void LocusBoxes::set(const BallPolynomial& d, const BallPolynomial& n, RealBall k1, RealBall k2,
                     Complex origin, long* work) {
  d_ = d;
  n_ = n;
  k1_ = k1;
  k2_ = k2;
  origin_ = origin;
  at_zero_ = origin.re == 0 && origin.im == 0;
  work_ = work;
}

BoxSize LocusBoxes::shift_to(Complex c, double hu, double hv) {
  ++*work_;
  Complex w = c;
  double eu = 0, ev = 0;
  if (!at_zero_) {
    two_sum(c.re, -origin_.re, w.re, eu);
    two_sum(c.im, -origin_.im, w.im, ev);
  }
  taylor_shift(d_, w, td_);
  taylor_shift(n_, w, tn_);
  // The exact centre is w + (eu, ev), but the polynomials are shifted to w, so a box reaching hu
  // about the centre may reach hu + |eu| about w.
  if (eu == 0 && ev == 0) return box_size(hu, hv);
  return box_size((hu + std::fabs(eu)) * (1 + 0x1p-50), (hv + std::fabs(ev)) * (1 + 0x1p-50));
}

bool LocusBoxes::about_origin(Complex z, Complex& w) const {
  if (at_zero_) {
    w = z;
    return true;
  }
  double eu, ev;
  two_sum(z.re, -origin_.re, w.re, eu);
  two_sum(z.im, -origin_.im, w.im, ev);
  return eu == 0 && ev == 0;
}

// Swapping k1_ and k2_ only conjugates the product, which leaves its real part alone; hence the
// gains may come in either order.
RealBall LocusBoxes::h_range(const BoxSize& size) const {
  const BoxForm d = value_form(td_, size);
  const BoxForm n = value_form(tn_, size);
  const BoxForm p1 = plus_scaled(d, k1_, n, size);
  const BoxForm p2 = plus_scaled(d, k2_, n, size);
  return real_range(product(p1, conj(p2), size), size);
}

bool LocusBoxes::misses_away(const Box& box) {
  const double xc = (box.x0 + box.x1) / 2, yc = (box.y0 + box.y1) / 2;
  const BoxSize size =
      shift_to({xc, yc}, half_width(box.x0, box.x1, xc), half_width(box.y0, box.y1, yc));
  if (positive(h_range(size))) return true;
  const BoxForm d = value_form(td_, size);
  const BoxForm n = value_form(tn_, size);
  if (excludes_zero(imaginary_range(product(d, conj(n), size), size))) return true;
  const BoxSize point{};
  const BoxForm dc = value_form(td_, point), nc = value_form(tn_, point);
  const RealBall g = imaginary_range(product(dc, conj(nc), point), point);
  const RealBall h = h_range(point);
  // The two flags differ where H is certainly <= 0 and G is hidden: unclear_ is set there,
  // blurred_ is not.
  blurred_ = blurred_at(h, g);
  unclear_ = !positive(h) && !excludes_zero(g);
  blur_ = g.rad;
  return false;
}

bool LocusBoxes::misses_near(const Box& box, bool holds_axis) {
  const double xc = (box.x0 + box.x1) / 2;
  const double hu = half_width(box.x0, box.x1, xc);
  // The box is mirrored about the axis, so y from -1 to 3 gives a reach of 3 about y = 0.
  const double reach = std::max(std::fabs(box.y0), std::fabs(box.y1)) * (1 + 0x1p-50);
  const BoxSize size = shift_to({xc, 0}, hu, reach);
  if (positive(h_range(size))) return true;
  const BoxForm d = value_form(td_, size), n = value_form(tn_, size);
  const BoxForm dd = derivative_form(td_, size), dn = derivative_form(tn_, size);
  const BoxForm g = difference(product(dd, conj(n), size), product(d, conj(dn), size), size);
  // A nonzero G rules out only points off the axis. On the axis H alone decides, so a box holding
  // part of it needs H > 0 there too, tested at zero height for a tighter range.
  if (excludes_zero(real_range(g, size)) &&
      (!holds_axis || positive(h_range(box_size(size.hu, 0)))))
    return true;
  // This centre is (xc, 0), which lies outside the box when holds_axis is false; misses_away()
  // then overwrites the flags if it fails as well.
  const BoxSize point{};
  const BoxForm dc = value_form(td_, point), nc = value_form(tn_, point);
  const BoxForm ddc = derivative_form(td_, point), dnc = derivative_form(tn_, point);
  const BoxForm gc =
      difference(product(ddc, conj(nc), point), product(dc, conj(dnc), point), point);
  const RealBall g_centre = real_range(gc, point);
  const RealBall h = h_range(point);
  blurred_ = blurred_at(h, g_centre);
  unclear_ = !positive(h) && !excludes_zero(g_centre);
  blur_ = g_centre.rad;
  return false;
}

bool LocusBoxes::misses(const Box& box) {
  blurred_ = unclear_ = false;
  if (box.y0 <= 0 && box.y1 >= 0) return misses_near(box, true);
  const double nearest = std::min(std::fabs(box.y0), std::fabs(box.y1));
  // A box at least as far from the axis as it is wide and high skips the mirrored test: y from 2
  // to 3 with width 1 does, y from 0.5 to 1.5 does not.
  if (nearest >= box.y1 - box.y0 && nearest >= box.x1 - box.x0) return misses_away(box);
  return misses_near(box, false) || misses_away(box);
}

LocusBoxes::Sign LocusBoxes::g_sign(Complex z) {
  Complex w;
  if (z.im == 0 || !about_origin(z, w)) return Sign::kUnknown;
  ++*work_;
  const BoxSize point{};
  const BoxForm d = constant_form(evaluate(d_, w));
  const BoxForm n = constant_form(evaluate(n_, w));
  const RealBall j = imaginary_range(product(d, conj(n), point), point);
  if (!excludes_zero(j)) return Sign::kUnknown;
  // Im(D conj N) is y G, so equal signs of j and y mean G > 0: j = -2 at y = -1 gives G = 2.
  return (j.mid > 0) == (z.im > 0) ? Sign::kPositive : Sign::kNegative;
}

bool LocusBoxes::h_nonpositive_at(double x) {
  Complex w;
  if (!about_origin({x, 0}, w)) return false;
  ++*work_;
  const BoxSize point{};
  const BoxForm d = constant_form(evaluate(d_, w));
  const BoxForm n = constant_form(evaluate(n_, w));
  const BoxForm p1 = plus_scaled(d, k1_, n, point);
  const BoxForm p2 = plus_scaled(d, k2_, n, point);
  return nonpositive(real_range(product(p1, conj(p2), point), point));
}

bool LocusBoxes::side_meets(Complex a, Complex b, Sign sa, Sign sb) {
  if (sa == Sign::kUnknown || sb == Sign::kUnknown || sa == sb) return false;
  // The first step takes the whole side, the sixth 1/32 of it.
  for (int step = 0; step < kSideSteps; ++step) {
    // G has a zero between a and b; it is a point of the locus where H <= 0 there.
    const Complex m{(a.re + b.re) / 2, (a.im + b.im) / 2};
    const BoxSize size = shift_to(m, half_width(std::min(a.re, b.re), std::max(a.re, b.re), m.re),
                                  half_width(std::min(a.im, b.im), std::max(a.im, b.im), m.im));
    const RealBall h = h_range(size);
    if (nonpositive(h)) return true;
    if (positive(h)) return false;
    const Sign sm = g_sign(m);
    // The end whose sign matches the midpoint's moves there, so the ends keep opposite signs and a
    // zero of G stays between them.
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
  // Corners on the axis get kUnknown, which leaves both sides touching them undecided.
  Sign sign[4];
  for (int i = 0; i < 4; ++i) sign[i] = g_sign(corner[i]);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (side_meets(corner[i], corner[j], sign[i], sign[j])) return true;
  }
  return false;
}

}  // namespace polepath::branches
