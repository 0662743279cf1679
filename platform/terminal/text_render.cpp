#include "platform/terminal/text_render.h"

#include <algorithm>

#include "platform/escapes/escape_sequences.h"
#include "platform/screen/text.h"

namespace platform {

namespace {

int digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

std::size_t move_size(int row, int col) {
  return static_cast<std::size_t>(4 + digits(row) + digits(col));
}

std::size_t utf8_size(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Characters every terminal advances by exactly one column: Latin letters and symbols, the
// control pictures, braille and the replacement character. After any other character the
// cursor position is taken as unknown, so a wide or combining character cannot shift the
// cells written after it.
bool advances_one_column(char32_t c) {
  return c < 0x0300 || (c >= 0x2400 && c <= 0x243F) || (c >= 0x2800 && c <= 0x28FF) || c == 0xFFFD;
}

// Brings the cursor to (row, col): nothing when it stands there; when it stands left of it on
// the same row, the cells in between as they are shown, if that is shorter than a move and each
// of them surely advances one column and has the intensity the terminal writes in now;
// otherwise a move.
void go_to(std::string& out, const FrontGrid& front, int row, int col) {
  if (front.cursor_row == row && front.cursor_col == col) return;
  if (front.cursor_row == row && front.cursor_col > 0 && front.cursor_col < col) {
    const int first = (row - 1) * kCols + (front.cursor_col - 1);
    const char32_t* between = &front.cells[first];
    const int count = col - front.cursor_col;
    std::size_t size = 0;
    bool plain = true;
    for (int i = 0; i < count && plain; ++i) {
      plain = advances_one_column(between[i]) &&
              front.faint.test(static_cast<std::size_t>(first + i)) == front.faint_on;
      size += utf8_size(between[i]);
    }
    if (plain && size < move_size(row, col)) {
      for (int i = 0; i < count; ++i) append_utf8(out, between[i]);
      return;
    }
  }
  escape::append_cursor_move(out, row, col);
}

void set_faint(std::string& out, FrontGrid& front, bool faint) {
  if (faint == front.faint_on) return;
  out += faint ? escape::kFaint : escape::kNormalIntensity;
  front.faint_on = faint;
}

void write_cell(std::string& out, FrontGrid& front, int row, int col, char32_t c, bool faint) {
  go_to(out, front, row, col);
  set_faint(out, front, faint);
  append_utf8(out, c);
  const int i = (row - 1) * kCols + (col - 1);
  front.cells[i] = c;
  front.faint.set(static_cast<std::size_t>(i), faint);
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
      escape::append_cursor_move(out, row, col);
      front.cursor_row = row;
      front.cursor_col = col;
    }
  }
  if (forced || visible != front.cursor_visible)
    out += visible ? escape::kShowCursor : escape::kHideCursor;
  front.cursor_visible = visible;
}

}  // namespace

void invalidate(FrontGrid& front) {
  front.valid = false;
}

void render_frame(const Screen& screen, FrontGrid& front, const TextStyle& style,
                  std::string& out) {
  if (front.valid && front.version == screen.version()) return;
  const bool full = !front.valid;
  if (full) {
    out += escape::kResetAndClear;
    front.cells.fill(U' ');
    front.faint.reset();
    front.faint_on = false;
    front.cursor_row = 1;
    front.cursor_col = 1;
    front.valid = true;
  }
  // Only the cells changed since the last frame can differ from what the terminal shows.
  for (int row = style.first_row; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      if (!full && screen.cell_version(row, col) <= front.version) continue;
      const char32_t sent = style.charset.sent_char(screen.shown_char(row, col, style.picture));
      const bool faint = screen.shown_faint(row, col, style.picture);
      const int i = (row - 1) * kCols + (col - 1);
      if (sent != front.cells[i] || faint != front.faint.test(static_cast<std::size_t>(i))) {
        write_cell(out, front, row, col, sent, faint);
      }
    }
  }
  set_faint(out, front, false);
  place_cursor(screen, front, out, full);
  front.version = screen.version();
}

}  // namespace platform
