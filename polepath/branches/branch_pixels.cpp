#include "polepath/branches/branch_pixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
  scale_typed(locus.n, scale_exponent_, shift, typed_n_);
  scale_typed(locus.d, scale_exponent_, shift, typed_d_);
  BallPolynomial& n = local_n_;
  BallPolynomial& d = local_d_;
  round_polynomial(typed_n_, n);
  round_polynomial(typed_d_, d);
  k_initial_ = locus.k_initial;
  k_final_ = locus.k_final;
  work_ = 0;
  level_ = 0;
  entered_ = false;
  ready_.fill(false);
  level_size_[0] = std::numeric_limits<double>::infinity();
  at_floor_[0] = false;
  levels_[0].set(d, n, k_initial_, k_final_, {}, &work_);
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
  bool recentred;
  if (clears(box, true, recentred)) return;
  if (recentred) {
    block(c0, c1, r0, r1);
    leave_level();
    return;
  }
  if (c0 == c1 && r0 == r1) {
    if (boxes().blurred() || boxes().meets(box) || parts(box, 1) != Verdict::kMisses) {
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
    const Verdict v = part(quarter(box, i), depth);
    if (v != Verdict::kMisses) return v;
  }
  return Verdict::kMisses;
}

BranchPixels::Verdict BranchPixels::part(const Box& box, int depth) {
  if (over_budget()) return Verdict::kUndecided;
  bool recentred;
  if (clears(box, false, recentred)) return Verdict::kMisses;
  if (recentred) {
    const Verdict v = part(box, depth);
    leave_level();
    return v;
  }
  if (boxes().blurred()) return Verdict::kUndecided;
  if (boxes().meets(box)) return Verdict::kMeets;
  if (depth == kPixelDepth) return Verdict::kUndecided;
  return parts(box, depth + 1);
}

bool BranchPixels::clears(const Box& box, bool whole, bool& recentred) {
  recentred = false;
  const bool first = entered_;
  entered_ = false;
  if (boxes().misses(box)) return true;
  if (!(whole ? boxes().unclear() : boxes().blurred())) return false;
  if (first) {
    at_floor_[level_] = boxes().blur() > entry_blur_[level_] * 0x1p-4;
  } else {
    recentred = recentre_on(box);
  }
  return false;
}

bool BranchPixels::recentre_on(const Box& box) {
  const double size = std::max(box.x1 - box.x0, box.y1 - box.y0);
  if (at_floor_[level_] || level_ + 1 == kLevels ||
      !(size > 0 && size <= level_size_[level_] / 4) || work_ + kRecentreWork > budget_) {
    return false;
  }
  // The origin near the box's centre on a grid of a sixteenth of its size or finer, so that the
  // box's coordinates differ from it exactly; on the real axis where the box is near it, so
  // that the re-centred coefficients stay real and the axis where it was.
  const int grid = std::ilogb(size) - 4;
  const auto coarse = [grid](double v) {
    return std::ldexp(std::nearbyint(std::ldexp(v, -grid)), grid);
  };
  const double nearest =
      box.y0 <= 0 && box.y1 >= 0 ? 0 : std::min(std::fabs(box.y0), std::fabs(box.y1));
  const Complex origin{coarse((box.x0 + box.x1) / 2),
                       nearest < 2 * (box.y1 - box.y0) ? 0 : coarse((box.y0 + box.y1) / 2)};
  const double blur = boxes().blur();
  const int next = level_ + 1;
  if (!ready_[next] || origin_[next].re != origin.re || origin_[next].im != origin.im) {
    work_ += kRecentreWork;
    ready_[next] = false;
    if (!recentre(typed_d_, origin, local_d_) || !recentre(typed_n_, origin, local_n_)) {
      return false;
    }
    levels_[next].set(local_d_, local_n_, k_initial_, k_final_, origin, &work_);
    origin_[next] = origin;
    ready_[next] = true;
  }
  level_ = next;
  level_size_[level_] = size;
  entry_blur_[level_] = blur;
  at_floor_[level_] = false;
  entered_ = true;
  return true;
}

}  // namespace polepath::branches
