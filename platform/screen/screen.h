// The emulated PC screen: the single truth of what the user sees. Front ends only present it.
//
// Mode 0 is 25 x 80 character cells. Mode 2 is a 640 x 200 bit plane in which text is drawn as
// 8 x 8 glyphs; each cell still remembers the character last printed into it, so that a front
// end can show a cell as that character while its pixels are exactly that glyph. Beside each
// pixel of the plane the Screen keeps whether only lines set it, so that a front end can show
// lines dimmer than points; which pixels are set does not depend on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kPixelWidth = 640;
inline constexpr int kPixelHeight = 200;
inline constexpr int kCellPixels = 8;

// How a graphics cell that is neither blank nor a glyph is pictured by one character: braille
// (dot (c, r) raised when any pixel of columns 4c..4c+3 and rows 2r..2r+1 is set), or ASCII
// by halves (' ' none, '\'' top only, '.' bottom only, ':' both; top = rows 0-3), or not at all
// (a blank: what is left of an image taken off, its text).
enum class CellPicture { kBraille, kHalves, kBlank };

// What sets a pixel: a line (a plot's axes, a grid, a ray) or anything else (a point, a mark,
// the cursor, a glyph). A set pixel is a line pixel while every drawing that set it was a line;
// anything else drawn on it makes it a full one.
enum class Ink : std::uint8_t { kFull, kLine };

class Screen {
 public:
  Screen();

  // Switches to mode 0 (text) or 2 (graphics); either clears the whole screen.
  void set_mode(int mode);
  int mode() const { return mode_; }

  // Blank screen (and blank plane in mode 2), cursor at row 1, column 1.
  void clear();

  // Moves the cursor; rows 1-25 and columns 1-80, values outside are clamped.
  void locate(int row, int col);
  int row() const { return row_; }
  // The cursor column, 1-80; 81 after a character was written into column 80 (the next
  // character then continues at column 1 of the next row).
  int col() const { return col_; }

  // Writes one character at the cursor and advances it. In mode 2 the glyph replaces the
  // pixels of the cell.
  void put_char(char32_t c);

  // Column 1 of the next row. On row 24 or 25 rows 1-24 scroll up by one (pixels and all in
  // mode 2) and the cursor goes to column 1 of row 24; row 25 never scrolls.
  void newline();

  // The character last printed into a cell (a blank when none).
  char32_t cell(int row, int col) const { return cells_[index(row, col)]; }

  // The bit plane, origin top left; reads outside the plane give false, writes are dropped.
  bool pixel(int x, int y) const;
  // Sets a pixel with `ink`: a line pixel stays one only while lines alone are drawn on it.
  void set_pixel(int x, int y, Ink ink = Ink::kFull);
  void clear_pixel(int x, int y);
  // Flips the pixel and keeps its ink: a second flip gives back a line pixel that the first one
  // cleared (the cursor, drawn by XOR, over an axis), and a pixel only XOR has set is a full one.
  void xor_pixel(int x, int y);
  // The pixel is set, and only by lines.
  bool line_pixel(int x, int y) const;

  // What a terminal shows for a cell. Mode 0: the character, with control characters made
  // visible. Mode 2: the character when the cell's pixels are exactly its glyph, a blank when
  // no pixel is set, otherwise the cell's picture: one braille character (U+2800-U+28FF), one
  // of ' . : by halves, or a blank.
  char32_t shown_char(int row, int col, CellPicture picture = CellPicture::kBraille) const;
  // Whether a terminal shows the cell faint: a graphics cell shown as its braille or ASCII
  // picture (not blank, not a glyph) whose set pixels are all line pixels.
  bool shown_faint(int row, int col, CellPicture picture = CellPicture::kBraille) const;

  // The 25 rows as shown, UTF-8, each ending in '\n', trailing blanks dropped.
  std::string text_dump() const;
  // One row as shown, UTF-8, trailing blanks dropped.
  std::string row_text(int row) const;
  // The plane as a plain PBM (P1) image.
  std::string pixels_pbm() const;

  // Counts every change to cells, cursor or pixels; front ends use it to skip idle frames.
  std::uint64_t version() const { return version_; }
  // The version() at the latest change of a cell's character or pixels, so that a front end
  // looks only at the cells changed since its last frame.
  std::uint64_t cell_version(int row, int col) const { return cell_versions_[index(row, col)]; }

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void draw_glyph(int row, int col, char32_t c);
  void scroll_up();
  void touch(int row, int col) { cell_versions_[index(row, col)] = ++version_; }
  void touch_pixel(int x, int y) { touch(y / kCellPixels + 1, x / kCellPixels + 1); }
  bool cell_is_glyph(int row, int col, char32_t c) const;
  bool cell_is_blank(int row, int col) const;

  // A plane entry: bit kSet the pixel, bit kLineInk its ink. kLineInk is meaningful only with
  // kSet; a pixel cleared by XOR keeps it for the XOR that sets it again.
  static constexpr std::uint8_t kSet = 1;
  static constexpr std::uint8_t kLineInk = 2;

  int mode_ = 0;
  int row_ = 1;
  int col_ = 1;
  std::array<char32_t, kRows * kCols> cells_{};
  std::array<std::uint8_t, kPixelWidth * kPixelHeight> plane_{};
  std::array<std::uint64_t, kRows * kCols> cell_versions_{};
  std::uint64_t version_ = 0;
};

}  // namespace platform
