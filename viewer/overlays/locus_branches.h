// The branches of a locus drawn as curves, an overlay (overlay_pen.h) that the key B turns on and
// off: every pixel of the plot area that the program's locus meets, for the frame shown (so a
// zoom draws them again at the new scale), set in the full shade, so that the branches stand out
// from the dim axes, grid and asymptotes and a branch on the real axis shows on the axis line.
// The program decides the pixels (it knows its polynomials); the overlay only sets them.
#pragma once

#include <cstdint>
#include <span>

#include "viewer/plot/overlay_pen.h"

namespace viewer {

// The plot's mapping of the frame shown, as the pen places data points: the frame, the logical
// window of the graphics screen, the rows of the hints' scroll, the plot area's pixels.
struct ShownMapping {
  PlotFrame frame;
  GraphicsWindow window;
  int rows_up = 0;
  PixelRect area;
};

// The plane's pixels in 64-bit words, row by row, kWordsPerRow words to a row, pixel x of its
// row the bit x % 64 of word x / 64.
inline constexpr int kWordsPerRow = platform::kPixelWidth / 64;
inline constexpr int kPixelWords = kWordsPerRow * platform::kPixelHeight;

// What the branches come from: the pixels of the locus for a mapping, kPixelWords words.
class BranchSource {
 public:
  virtual std::span<const std::uint64_t> branch_pixels(const ShownMapping& mapping) = 0;

 protected:
  ~BranchSource() = default;
};

// The overlay's drawing; `context` is a BranchSource* const* that lives as long as the overlay
// is registered (a null source draws nothing).
void draw_branches(OverlayPen& pen, const void* context);

}  // namespace viewer
