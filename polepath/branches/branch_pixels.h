// The branches of a root locus as pixels of the plot: every pixel of the plot area decided
// against the locus of the whole gain range. A pixel is set where the locus meets its square
// (pixel_squares.h), never where it certainly does not, and where the arithmetic cannot tell
// within the drawing's budget; so every pixel the locus passes through is set, the branches'
// ends and the fixed roots among them, and a set pixel lies within a pixel of the locus. The
// plot area is cut into blocks of pixels, each block's box tried against the locus
// (locus_boxes.h) and halved where it cannot be decided, down to boxes within one pixel.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "polepath/branches/ball_polynomial.h"
#include "polepath/branches/locus_boxes.h"
#include "polepath/branches/pixel_squares.h"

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

// G(s) = N(s)/D(s) with its coefficients as typed, each enclosed in a ball (from the constant
// term up), and the gain range, its two ends likewise, in either order.
struct LocusRange {
  std::span<const RealBall> n;
  std::span<const RealBall> d;
  RealBall k_initial;
  RealBall k_final;
};

class BranchPixels {
 public:
  // The most work (Taylor shifts and evaluations) one drawing may take; past it every pixel
  // not yet decided is set.
  static constexpr long kWorkBudget = 250000;

  explicit BranchPixels(long budget = kWorkBudget) : budget_(budget) {}

  // Clears `out` and sets the pixels of the locus in the mapping's plot area. Allocates nothing.
  void draw(const LocusRange& locus, const PlotMapping& mapping, PixelBitmap& out);

  // The work of the last drawing.
  long work() const { return boxes_.work(); }

 private:
  enum class Verdict { kMisses, kMeets, kUndecided };

  // The box of the squares of columns c0..c1 and rows r0..r1, scaled; false when they are all
  // empty.
  bool block_box(int c0, int c1, int r0, int r1, Box& box) const;
  void block(int c0, int c1, int r0, int r1);
  void set_block(int c0, int c1, int r0, int r1);
  // The parts of a pixel's box, a quarter at each depth.
  Verdict parts(const Box& box, int depth);
  bool over_budget() const { return boxes_.work() >= budget_; }

  long budget_;
  PixelSquares squares_;
  LocusBoxes boxes_;
  int scale_exponent_ = 0;
  PixelBitmap* out_ = nullptr;
};

}  // namespace polepath::branches
