/*
 * Copies the source's bitmap of the locus, requested for the pen's current mapping, into
 * full-shade dots within the plot area.
 */
#include "viewer/overlays/locus_branches.h"

namespace viewer {

void draw_branches(OverlayPen& pen, const void* context) {
  BranchSource* source = *static_cast<BranchSource* const*>(context);
  if (source == nullptr) return;
  const PixelRect& area = pen.area();
  const std::span<const std::uint64_t> words =
      source->branch_pixels({pen.frame(), pen.window(), pen.rows_up(), area});
  if (static_cast<int>(words.size()) < kPixelWords) return;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      // Pixel x = 70 is bit 6 of the second word in row y.
      if ((words[y * kWordsPerRow + x / 64] >> (x % 64) & 1) == 0) continue;
      pen.dot({static_cast<float>(x), static_cast<float>(y)}, platform::Ink::kFull);
    }
  }
}

}  // namespace viewer
