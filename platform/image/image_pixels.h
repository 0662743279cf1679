// The pixels of a rectangle of cells as a terminal image shows them: the 640 x 200 plane
// scaled by nearest neighbour so that each 8 x 8 cell covers exactly one terminal cell of
// cell_width x cell_height pixels. Image pixel (x, y) takes the plane pixel it falls on, so a
// scale of at least 1 on each axis shows every plane pixel.
#pragma once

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

class ImagePixels {
 public:
  ImagePixels(const Screen& screen, CellSize cells, CellRect rect)
      : screen_(screen), cells_(cells), rect_(rect) {}

  int width() const { return rect_.cols * cells_.width; }
  int height() const { return rect_.rows * cells_.height; }
  const CellRect& rect() const { return rect_; }

  bool lit(int x, int y) const {
    return screen_.pixel((rect_.col - 1) * kCellPixels + x * kCellPixels / cells_.width,
                         (rect_.row - 1) * kCellPixels + y * kCellPixels / cells_.height);
  }

 private:
  const Screen& screen_;
  CellSize cells_;
  CellRect rect_;
};

}  // namespace platform
