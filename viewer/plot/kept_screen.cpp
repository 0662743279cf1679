/*
 * Copies the mode 2 screen into memory cell by cell and writes it back. Each cell holds its
 * character and two 64-bit masks, one for the set pixels and one for those set as line pixels, so
 * the ink survives the round trip. Rows and columns of cells count from 1, pixels from 0.
 */
#include "viewer/plot/kept_screen.h"

namespace viewer {

namespace {

using platform::kCellPixels;

// Pixel (2, 1) is bit 10. The 64-bit one is needed because shifts run up to 63.
constexpr std::uint64_t bit(int x, int y) {
  return std::uint64_t{1} << (kCellPixels * y + x);
}

}  // namespace

KeptCell keep_cell(const platform::Screen& screen, int row, int col) {
  KeptCell cell;
  cell.character = screen.cell(row, col);
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (!screen.pixel(x0 + x, y0 + y)) continue;
      // `line` gains a bit only where `set` has one.
      cell.set |= bit(x, y);
      if (screen.line_pixel(x0 + x, y0 + y)) cell.line |= bit(x, y);
    }
  }
  return cell;
}

void put_back_cell(platform::Screen& screen, int row, int col, const KeptCell& cell) {
  // The character first, which draws its glyph in mode 2; then the pixels as they were.
  screen.locate(row, col);
  screen.put_char(cell.character);
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      // Clearing first removes glyph pixels that were off when the cell was kept.
      screen.clear_pixel(x0 + x, y0 + y);
      if ((cell.set & bit(x, y)) == 0) continue;
      const bool line = (cell.line & bit(x, y)) != 0;
      screen.set_pixel(x0 + x, y0 + y, line ? platform::Ink::kLine : platform::Ink::kFull);
    }
  }
}

void keep_screen(const platform::Screen& screen, KeptScreen& kept) {
  kept.row = screen.row();
  kept.col = screen.col();
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int col = 1; col <= platform::kCols; ++col)
      kept.cells[(row - 1) * platform::kCols + col - 1] = keep_cell(screen, row, col);
  }
}

void put_back_screen(platform::Screen& screen, const KeptScreen& kept) {
  for (int row = 1; row <= platform::kRows; ++row) {
    for (int col = 1; col <= platform::kCols; ++col)
      put_back_cell(screen, row, col, kept.cells[(row - 1) * platform::kCols + col - 1]);
  }
  // Last, because each cell put back moves the cursor.
  screen.locate(kept.row, kept.col);
}

}  // namespace viewer
