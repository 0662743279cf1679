/*
 * Keeps the character cells, the pixel plane and the cursor in step as text is printed, scrolled
 * and drawn over. Rows and columns count from 1, pixels from 0. In mode 2 put_char writes both the
 * cell and its pixels, while pixel writes leave the cell's character alone; shown_char later
 * compares the two to decide what a terminal can show. Each change raises version_, and changes to
 * cells or pixels also stamp the cells concerned, so a cursor move alone stamps none.
 */
#include "platform/screen/screen.h"

#include <algorithm>

#include "platform/screen/font.h"
#include "platform/screen/text.h"

namespace platform {

namespace {

// Braille dot bits for dot-column c (0-1) and dot-row r (0-3).
constexpr std::uint8_t kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

}  // namespace

Screen::Screen() {
  clear();
}

void Screen::set_mode(int mode) {
  // A mode other than 2 becomes 0, so the rest of the class has just two cases to handle.
  mode_ = mode == 2 ? 2 : 0;
  clear();
}

void Screen::clear() {
  cells_.fill(U' ');
  plane_.fill(0);
  row_ = 1;
  col_ = 1;
  cell_versions_.fill(++version_);
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  ++version_;
}

void Screen::put_char(char32_t c) {
  // The wrap waits for the next character, so 80 characters and a newline advance one row, not
  // two. Without it, index(1, 81) would be the first cell of row 2, and index(25, 81) would lie
  // past the array.
  if (col_ > kCols) newline();
  cells_[index(row_, col_)] = c;
  if (mode_ == 2) draw_glyph(row_, col_, c);
  touch(row_, col_);
  ++col_;
}

void Screen::newline() {
  if (row_ >= kRows - 1) {
    scroll_up();
    row_ = kRows - 1;
  } else {
    ++row_;
  }
  col_ = 1;
  ++version_;
}

// Rows 1-24 move up by one, pixels and all; row 24 is cleared; row 25 stays.
void Screen::scroll_up() {
  const int last = kRows - 1;
  // Cells 80 to 1919 move to 0 to 1839. The ranges overlap, but a forward copy works because the
  // target lies before the source.
  std::copy(cells_.begin() + index(2, 1), cells_.begin() + index(last + 1, 1),
            cells_.begin() + index(1, 1));
  std::fill(cells_.begin() + index(last, 1), cells_.begin() + index(last + 1, 1), U' ');
  // One text row of the plane is 8 * 640 = 5120 entries, so row 24 starts at 23 * 5120 = 117760.
  const int band = kCellPixels * kPixelWidth;
  std::copy(plane_.begin() + band, plane_.begin() + last * band, plane_.begin());
  std::fill(plane_.begin() + (last - 1) * band, plane_.begin() + last * band, 0);
  std::fill(cell_versions_.begin(), cell_versions_.begin() + index(last + 1, 1), ++version_);
}

void Screen::draw_glyph(int row, int col, char32_t c) {
  const Glyph& glyph = glyph_for(c);
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      // Unlit glyph pixels are written as 0, which wipes the old drawing and its ink; lit ones get
      // kSet alone and so are full.
      plane_[(y0 + y) * kPixelWidth + x0 + x] = ((glyph[y] >> (7 - x)) & 1) != 0 ? kSet : 0;
    }
  }
}

bool Screen::pixel(int x, int y) const {
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return false;
  return (plane_[y * kPixelWidth + x] & kSet) != 0;
}

bool Screen::line_pixel(int x, int y) const {
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return false;
  // The whole value is compared because a line pixel cleared by XOR still holds kLineInk without
  // kSet.
  return plane_[y * kPixelWidth + x] == (kSet | kLineInk);
}

void Screen::set_pixel(int x, int y, Ink ink) {
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return;
  std::uint8_t& p = plane_[y * kPixelWidth + x];
  // Line ink is given to an unset pixel or kept on a line pixel. A line over a full pixel (1)
  // leaves it 1, and a line over 0 or 2 gives 3.
  const bool line = ink == Ink::kLine && (p == (kSet | kLineInk) || (p & kSet) == 0);
  p = line ? kSet | kLineInk : kSet;
  touch_pixel(x, y);
}

void Screen::clear_pixel(int x, int y) {
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return;
  // Unlike XOR, this drops the ink too, so a later flip gives a full pixel.
  plane_[y * kPixelWidth + x] = 0;
  touch_pixel(x, y);
}

void Screen::xor_pixel(int x, int y) {
  if (x < 0 || x >= kPixelWidth || y < 0 || y >= kPixelHeight) return;
  // A line pixel goes 3, 2, 3 over two flips, and an empty one 0, 1, 0.
  plane_[y * kPixelWidth + x] ^= kSet;
  touch_pixel(x, y);
}

bool Screen::cell_is_glyph(int row, int col, char32_t c) const {
  const Glyph& glyph = glyph_for(c);
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      const bool on = (glyph[y] >> (7 - x)) & 1;
      if (on != pixel(x0 + x, y0 + y)) return false;
    }
  }
  return true;
}

bool Screen::cell_is_blank(int row, int col) const {
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (pixel(x0 + x, y0 + y)) return false;
    }
  }
  return true;
}

char32_t Screen::shown_char(int row, int col, CellPicture picture) const {
  const char32_t c = cell(row, col);
  if (mode_ != 2) return visible_char(c);
  // Pixels decide before the stored character does: a cell whose glyph has been erased shows as a
  // blank, though cell() still returns the character.
  if (cell_is_blank(row, col)) return U' ';
  if (cell_is_glyph(row, col, c)) return visible_char(c);
  if (picture == CellPicture::kBlank) return U' ';
  std::uint8_t dots = 0;
  bool top = false;
  bool bottom = false;
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (!pixel(x0 + x, y0 + y)) continue;
      // Each dot covers 4 x 2 pixels: pixel (5, 3) falls in dot column 1, dot row 1, which is bit
      // 0x10.
      dots |= kBrailleBit[x / 4][y / 2];
      (y < kCellPixels / 2 ? top : bottom) = true;
    }
  }
  // The cell is not blank here, so when top is false bottom must be true.
  if (picture == CellPicture::kHalves) return top && bottom ? U':' : top ? U'\'' : U'.';
  return 0x2800 + dots;
}

bool Screen::shown_faint(int row, int col, CellPicture picture) const {
  if (mode_ != 2 || picture == CellPicture::kBlank) return false;
  const int x0 = (col - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  bool any = false;
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (!pixel(x0 + x, y0 + y)) continue;
      // One full pixel is enough to show the whole cell at normal strength.
      if (!line_pixel(x0 + x, y0 + y)) return false;
      any = true;
    }
  }
  // Only line pixels: never exactly a glyph, whose pixels are full ones.
  return any;
}

std::string Screen::row_text(int row) const {
  std::u32string line;
  for (int col = 1; col <= kCols; ++col) line.push_back(shown_char(row, col));
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is erased.
  line.erase(line.find_last_not_of(U' ') + 1);
  return encode_utf8(line);
}

std::string Screen::text_dump() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    out += row_text(row);
    out += '\n';
  }
  return out;
}

std::string Screen::pixels_pbm() const {
  std::string out =
      "P1\n" + std::to_string(kPixelWidth) + " " + std::to_string(kPixelHeight) + "\n";
  for (int y = 0; y < kPixelHeight; ++y) {
    // pixel() masks out the ink, so line pixels and full ones both come out as 1.
    for (int x = 0; x < kPixelWidth; ++x) out += pixel(x, y) ? '1' : '0';
    out += '\n';
  }
  return out;
}

}  // namespace platform
