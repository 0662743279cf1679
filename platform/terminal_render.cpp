#include "platform/terminal_render.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

constexpr char kResetAndClear[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";

void append_number(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out.push_back(digits[--count]);
}

// CSI row ; col H, both counted from 1.
void append_move(std::string& out, int row, int col) {
  out += "\x1b[";
  append_number(out, row);
  out.push_back(';');
  append_number(out, col);
  out.push_back('H');
}

// Characters every terminal advances by exactly one column: Latin letters and symbols, the
// control pictures, braille and the replacement character. After any other character the
// cursor position is taken as unknown, so a wide or combining character cannot shift the
// cells written after it.
bool advances_one_column(char32_t c) {
  return c < 0x0300 || (c >= 0x2400 && c <= 0x243F) || (c >= 0x2800 && c <= 0x28FF) || c == 0xFFFD;
}

void write_cell(std::string& out, FrontGrid& front, int row, int col, char32_t c) {
  if (front.cursor_row != row || front.cursor_col != col) append_move(out, row, col);
  append_utf8(out, c);
  front.cells[(row - 1) * kCols + (col - 1)] = c;
  // After column 80 the terminal waits to wrap; the next cell gets an explicit move.
  const bool known = col < kCols && advances_one_column(c);
  front.cursor_row = known ? row : 0;
  front.cursor_col = known ? col + 1 : 0;
}

void place_cursor(const Screen& screen, FrontGrid& front, std::string& out, bool forced) {
  const bool visible = screen.mode() != 2;
  if (visible) {
    // Column 81 (after a character in column 80) shows in column 80.
    const int row = screen.row();
    const int col = std::min(screen.col(), kCols);
    if (front.cursor_row != row || front.cursor_col != col) {
      append_move(out, row, col);
      front.cursor_row = row;
      front.cursor_col = col;
    }
  }
  if (forced || visible != front.cursor_visible) out += visible ? kShowCursor : kHideCursor;
  front.cursor_visible = visible;
}

}  // namespace

void invalidate(FrontGrid& front) {
  front.valid = false;
}

void render_frame(const Screen& screen, FrontGrid& front, std::string& out) {
  if (front.valid && front.version == screen.version()) return;
  const bool full = !front.valid;
  if (full) {
    out += kResetAndClear;
    front.cells.fill(U' ');
    front.cursor_row = 1;
    front.cursor_col = 1;
    front.valid = true;
  }
  // Only the cells changed since the last frame can differ from what the terminal shows.
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      if (!full && screen.cell_version(row, col) <= front.version) continue;
      const char32_t shown = screen.shown_char(row, col);
      if (shown != front.cells[(row - 1) * kCols + (col - 1)]) {
        write_cell(out, front, row, col, shown);
      }
    }
  }
  place_cursor(screen, front, out, full);
  front.version = screen.version();
}

}  // namespace platform
