// The locus of a gain range decided over boxes of the plane. For K from K1 to K2 the closed-loop
// roots of D(s) + K N(s) are the points s where 0 lies on the segment from P1(s) = D + K1 N to
// P2(s) = D + K2 N, that is where Im(P1 conj P2) = (K2 - K1) Im(D conj N) is 0 and
// H(s) = Re(P1 conj P2) <= 0 (a common root of N and D, a point of the locus for every K, is
// one too). Im(D conj N) vanishes on the whole real axis; off it, it is y G(x, y) with G a
// polynomial even in y. So the locus is the set of points where H <= 0 and either y = 0 or
// G = 0. A box certainly misses it where H > 0 all over it, or G has no zero in it and H > 0 on
// the part of the real axis it holds; a box certainly meets it where G changes sign along a
// stretch of its boundary on which H <= 0, or where H <= 0 at a point of the real axis in it.
#pragma once

#include "polepath/branches/ball_polynomial.h"
#include "polepath/branches/box_form.h"

namespace polepath::branches {

// A closed box of the (scaled) plane.
struct Box {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// The polynomials may be re-centred (typed_shift.h): in powers of w = s - origin, the origin a
// point whose difference from the boxes' coordinates is exact in doubles wherever it can be (a
// difference that rounds widens the box it centres, and leaves a point undecided).
class LocusBoxes {
 public:
  // D and N scaled alike in powers of s - origin, and the two gains of the range, in either
  // order; the work is counted in *work.
  void set(const BallPolynomial& d, const BallPolynomial& n, RealBall k1, RealBall k2,
           Complex origin, long* work);

  // Whether the locus certainly misses the box.
  bool misses(const Box& box);
  // Whether a point of the locus certainly lies in the box.
  bool meets(const Box& box);
  // Whether the last box that misses() could not clear has a centre at which the doubles tell
  // neither the sign of H nor G from 0: halving it will not decide it.
  bool blurred() const { return blurred_; }
  // Whether that centre is not certainly outside the range (H > 0) and the doubles cannot tell
  // G there from 0: it lies on a branch, or more precision would tell it from one. And the
  // width of the doubles' enclosure of G (or of Im(D conj N)) there.
  bool unclear() const { return unclear_; }
  double blur() const { return blur_; }

 private:
  enum class Sign { kNegative, kPositive, kUnknown };

  // Away from the real axis G's sign is that of Im(D conj N) times y's: the box misses where
  // H > 0 over it or Im(D conj N) has no zero in it.
  bool misses_away(const Box& box);
  // Near the axis G(x, y) = Im(D conj N)(x, y) / y is a mean of its derivative in y,
  // Re(D' conj N - D conj N'), over [0, y]; so its range over the box mirrored about the axis
  // holds G's over the box.
  bool misses_near(const Box& box, bool holds_axis);
  // The forms of D, N (and their derivatives) about a centre, and the size of a box about it of
  // half widths hu and hv, widened by the rounding of the centre's place about the origin.
  BoxSize shift_to(Complex c, double hu, double hv);
  // A point about the origin, false where its difference does not come out exact.
  bool about_origin(Complex z, Complex& w) const;
  // H's range over a box of the given size about the last centre.
  RealBall h_range(const BoxSize& size) const;
  // G's sign at a point off the real axis (kUnknown on it or where it cannot be told).
  Sign g_sign(Complex z);
  // Whether H <= 0 at a point of the real axis.
  bool h_nonpositive_at(double x);
  // Whether the segment from a to b (one of a box's sides) holds a point of the locus, G having
  // the signs sa and sb at its ends.
  bool side_meets(Complex a, Complex b, Sign sa, Sign sb);

  BallPolynomial d_, n_;
  RealBall k1_, k2_;
  Complex origin_;
  bool at_zero_ = true;  // the origin is 0: the boxes' coordinates are the polynomials' own
  TaylorBalls td_, tn_;
  long* work_ = nullptr;
  bool blurred_ = false;
  bool unclear_ = false;
  double blur_ = 0;
};

}  // namespace polepath::branches
