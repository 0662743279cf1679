// The diff of the terminal's front grid against the Screen: what was last sent to the
// terminal is kept cell by cell, and a frame holds only the bytes that bring the terminal from
// that to what the Screen shows now. Pure: no terminal is touched here.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/screen/screen.h"
#include "platform/terminal/terminal_charset.h"

namespace platform {

// What the terminal shows, as far as we know it.
struct FrontGrid {
  std::array<char32_t, kRows * kCols> cells{};  // the characters sent
  std::bitset<kRows * kCols> faint;             // the cells sent faint
  bool valid = false;  // false: the terminal's content is unknown; the next frame repaints all
  std::uint64_t version = 0;  // the Screen::version() of the last frame sent
  int cursor_row = 0;         // where the terminal's cursor stands; 0 when unknown
  int cursor_col = 0;
  bool cursor_visible = true;
  bool faint_on = false;  // the terminal writes faint now (only ever within a frame)
};

// How the cells reach the terminal: the picture of a graphics cell, the character set that
// decides what each character is sent as (TerminalCharset::sent_char), and the first row sent
// as text (the rows above it show an image).
struct TextStyle {
  CellPicture picture;
  const TerminalCharset& charset;
  int first_row = 1;
};

// Forgets what the terminal shows, so that the next frame clears it and repaints every cell.
void invalidate(FrontGrid& front);

// Appends to `out` the bytes of one frame and updates `front` to match: the changed cells (each
// the sent form of Screen::shown_char, so never a control character, faint where
// Screen::shown_faint says so); between two changed cells of a row, the cells in between
// written again where that is shorter than a cursor move; then the cursor: hidden in mode 2,
// shown at the Screen's cursor in mode 0. A frame leaves the terminal at normal intensity.
// Appends nothing when the Screen's version is the one last sent and the grid is valid.
void render_frame(const Screen& screen, FrontGrid& front, const TextStyle& style, std::string& out);

}  // namespace platform
