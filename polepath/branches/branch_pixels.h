// The branches of a root locus as pixels of the plot: every pixel of the plot area decided
// against the locus of the whole gain range. A pixel is set where the locus meets its square
// (pixel_squares.h), never where it certainly does not, and where the arithmetic cannot tell
// within the drawing's budget; so every pixel the locus passes through is set, the branches'
// ends and the fixed roots among them, and a set pixel lies within a pixel of the locus. The
// plot area is cut into blocks of pixels, each block's box tried against the locus
// (locus_boxes.h) and halved where it cannot be decided, down to boxes within one pixel. Where
// the doubles cannot tell the locus at a box's centre (a cluster of roots, a common root of N
// and D), the box is tried again with the polynomials re-centred on it in double-double
// (typed_shift.h), and so on inward, a few times over.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "polepath/branches/ball_polynomial.h"
#include "polepath/branches/locus_boxes.h"
#include "polepath/branches/pixel_squares.h"
#include "polepath/branches/typed_shift.h"

namespace polepath::branches {

// A bit for every pixel of the plane.
class PixelBitmap {
 public:
  void clear() { words_.fill(0); }
  void set(int x, int y) { words_[index(x, y)] |= bit(x); }
  bool test(int x, int y) const { return (words_[index(x, y)] & bit(x)) != 0; }
  // Row by row, kWordsPerRow words to a row, pixel x the bit x % 64 of word x / 64.
  std::span<const std::uint64_t> words() const { return words_; }
  static constexpr int kWordsPerRow = kPlaneWidth / 64;

 private:
  static int index(int x, int y) { return y * kWordsPerRow + x / 64; }
  static std::uint64_t bit(int x) { return std::uint64_t{1} << (x % 64); }
  std::array<std::uint64_t, kWordsPerRow * kPlaneHeight> words_{};
};

// G(s) = N(s)/D(s) with its coefficients as typed, each enclosed in a ball about a
// double-double (from the constant term up), and the gain range, its two ends in balls, in
// either order.
struct LocusRange {
  std::span<const TypedBall> n;
  std::span<const TypedBall> d;
  RealBall k_initial;
  RealBall k_final;
};

class BranchPixels {
 public:
  // The most work (Taylor shifts and evaluations, a re-centring counted as kRecentreWork) one
  // drawing may take; past it every pixel not yet decided is set.
  static constexpr long kWorkBudget = 250000;
  // A re-centring, the two polynomials' shifts in double-double off the real axis, takes about
  // 5.5 us, as long as 16 units.
  static constexpr long kRecentreWork = 16;
  // How many times the polynomials are re-centred inward, the typed ones included.
  static constexpr int kLevels = 6;

  explicit BranchPixels(long budget = kWorkBudget) : budget_(budget) {}

  // Clears `out` and sets the pixels of the locus in the mapping's plot area. Allocates nothing.
  void draw(const LocusRange& locus, const PlotMapping& mapping, PixelBitmap& out);

  // The work of the last drawing.
  long work() const { return work_; }

 private:
  enum class Verdict { kMisses, kMeets, kUndecided };

  // The box of the squares of columns c0..c1 and rows r0..r1, scaled; false when they are all
  // empty.
  bool block_box(int c0, int c1, int r0, int r1, Box& box) const;
  void block(int c0, int c1, int r0, int r1);
  void set_block(int c0, int c1, int r0, int r1);
  // The parts of a pixel's box, a quarter at each depth, and one part.
  Verdict parts(const Box& box, int depth);
  Verdict part(const Box& box, int depth);
  bool over_budget() const { return work_ >= budget_; }
  LocusBoxes& boxes() { return levels_[level_]; }
  // Whether the present level clears the box. Where it cannot tell the locus at the box's
  // centre, the polynomials may be re-centred on the box a level further in: `recentred` says
  // so, and the caller tries the box again and then ends the level. A box of whole pixels is
  // re-centred where the doubles cannot tell G from 0 at its centre, a part of a pixel only
  // where they cannot tell H either (so that a window far narrower one way than the other,
  // whose parts the forms cannot decide at any precision, does not spend the budget on them).
  bool clears(const Box& box, bool whole, bool& recentred);
  bool recentre_on(const Box& box);
  void leave_level() {
    --level_;
    entered_ = false;
  }

  long budget_;
  long work_ = 0;
  PixelSquares squares_;
  std::array<LocusBoxes, kLevels> levels_;
  // The size of the box each level was re-centred on, the blur at its centre one level out,
  // and whether the re-centring left that blur about as wide: the double-double shift's own
  // error hides the locus there, and no re-centring further in will show more.
  std::array<double, kLevels> level_size_{};
  std::array<double, kLevels> entry_blur_{};
  std::array<bool, kLevels> at_floor_{};
  // Each level's origin, kept (with its polynomials in levels_) until another is asked for at
  // that level: the boxes of a column or a row often ask for the same.
  std::array<Complex, kLevels> origin_{};
  std::array<bool, kLevels> ready_{};
  int level_ = 0;
  bool entered_ = false;  // no box has been tried since the present level was entered
  TypedPolynomial typed_d_, typed_n_;
  BallPolynomial local_d_, local_n_;
  RealBall k_initial_, k_final_;
  int scale_exponent_ = 0;
  PixelBitmap* out_ = nullptr;
};

}  // namespace polepath::branches
