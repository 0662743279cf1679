#include "polepath/branches/branch_pixels.h"

#include <algorithm>
#include <cmath>

namespace polepath::branches {

namespace {

// How deep a pixel's box is quartered before it counts as undecided: to 1/16 of a pixel.
constexpr int kPixelDepth = 4;

Box quarter(const Box& b, int i) {
  const double xm = (b.x0 + b.x1) / 2, ym = (b.y0 + b.y1) / 2;
  return {i & 1 ? xm : b.x0, i & 1 ? b.x1 : xm, i & 2 ? ym : b.y0, i & 2 ? b.y1 : ym};
}

}  // namespace

void BranchPixels::draw(const LocusRange& locus, const PlotMapping& m, PixelBitmap& out) {
  out.clear();
  out_ = &out;
  find_squares(m, squares_);
  // The variable scaled by a power of two beyond the frame, so that the frame lies within the
  // unit square and no power of it leaves the double range.
  const float reach =
      std::max({std::fabs(m.x_min), std::fabs(m.x_max), std::fabs(m.y_min), std::fabs(m.y_max)});
  std::frexp(reach, &scale_exponent_);
  const int shift = common_shift(locus.n, locus.d, scale_exponent_);
  BallPolynomial n, d;
  scale_polynomial(locus.n, scale_exponent_, shift, n);
  scale_polynomial(locus.d, scale_exponent_, shift, d);
  boxes_.set(d, n, locus.k_initial, locus.k_final);
  if (squares_.column_count == 0 || squares_.row_count == 0) return;
  block(squares_.left, squares_.left + squares_.column_count - 1, squares_.top,
        squares_.top + squares_.row_count - 1);
}

bool BranchPixels::block_box(int c0, int c1, int r0, int r1, Box& box) const {
  int a = c0, b = c1, top = r0, bottom = r1;
  while (a <= c1 && squares_.column(a).empty) ++a;
  while (b >= a && squares_.column(b).empty) --b;
  while (top <= r1 && squares_.row(top).empty) ++top;
  while (bottom >= top && squares_.row(bottom).empty) --bottom;
  if (a > b || top > bottom) return false;
  const int e = -scale_exponent_;
  box = {std::ldexp(squares_.column(a).lo, e), std::ldexp(squares_.column(b).hi, e),
         std::ldexp(squares_.row(bottom).lo, e), std::ldexp(squares_.row(top).hi, e)};
  return true;
}

void BranchPixels::set_block(int c0, int c1, int r0, int r1) {
  for (int r = r0; r <= r1; ++r) {
    if (squares_.row(r).empty) continue;
    for (int c = c0; c <= c1; ++c) {
      if (!squares_.column(c).empty) out_->set(c, r);
    }
  }
}

void BranchPixels::block(int c0, int c1, int r0, int r1) {
  Box box;
  if (!block_box(c0, c1, r0, r1, box)) return;
  if (over_budget()) {
    set_block(c0, c1, r0, r1);
    return;
  }
  if (boxes_.misses(box)) return;
  if (c0 == c1 && r0 == r1) {
    if (boxes_.blurred() || boxes_.meets(box) || parts(box, 1) != Verdict::kMisses) {
      out_->set(c0, r0);
    }
    return;
  }
  // Halve the block across its longer side in the plane, where it has more than one pixel.
  const bool across = r0 == r1 || (c0 < c1 && box.x1 - box.x0 >= box.y1 - box.y0);
  if (across) {
    const int cm = c0 + (c1 - c0) / 2;
    block(c0, cm, r0, r1);
    block(cm + 1, c1, r0, r1);
  } else {
    const int rm = r0 + (r1 - r0) / 2;
    block(c0, c1, r0, rm);
    block(c0, c1, rm + 1, r1);
  }
}

BranchPixels::Verdict BranchPixels::parts(const Box& box, int depth) {
  for (int i = 0; i < 4; ++i) {
    if (over_budget()) return Verdict::kUndecided;
    const Box part = quarter(box, i);
    if (boxes_.misses(part)) continue;
    if (boxes_.blurred()) return Verdict::kUndecided;
    if (boxes_.meets(part)) return Verdict::kMeets;
    if (depth == kPixelDepth) return Verdict::kUndecided;
    const Verdict v = parts(part, depth + 1);
    if (v != Verdict::kMisses) return v;
  }
  return Verdict::kMisses;
}

}  // namespace polepath::branches
