// The pixels of a rectangle of cells as a terminal image shows them: the 640 x 200 plane
// scaled by nearest neighbour so that each 8 x 8 cell covers exactly one terminal cell of
// cell_width x cell_height pixels. Image pixel (x, y) takes the plane pixel it falls on, so a
// scale of at least 1 on each axis shows every plane pixel. A set pixel is shown in the
// foreground colour, or in the dimmer line colour where only lines set it.
#pragma once

#include <cstdint>

#include "platform/image/image_types.h"
#include "platform/screen/screen.h"

namespace platform {

// A rectangle of text cells, rows and columns counted from 1.
struct CellRect {
  int row = 1;
  int col = 1;
  int rows = 0;
  int cols = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

enum class Shade : std::uint8_t { kBackground, kForeground, kLine };

class ImagePixels {
 public:
  ImagePixels(const Screen& screen, CellSize cells, CellRect rect)
      : screen_(screen), cells_(cells), rect_(rect) {}

  int width() const { return rect_.cols * cells_.width; }
  int height() const { return rect_.rows * cells_.height; }
  const CellRect& rect() const { return rect_; }

  Shade shade(int x, int y) const {
    const int px = (rect_.col - 1) * kCellPixels + x * kCellPixels / cells_.width;
    const int py = (rect_.row - 1) * kCellPixels + y * kCellPixels / cells_.height;
    if (!screen_.pixel(px, py)) return Shade::kBackground;
    return screen_.line_pixel(px, py) ? Shade::kLine : Shade::kForeground;
  }

 private:
  const Screen& screen_;
  CellSize cells_;
  CellRect rect_;
};

}  // namespace platform
