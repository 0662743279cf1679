/*
 * Echoes a typed line through put, which writes each character and records its cell. Erasing and
 * redrawing use those cells to find their place after wraps and scrolls, so the records must shift
 * whenever the screen does.
 */
#include "console/screen_echo.h"

#include <algorithm>

namespace console {

ScreenEcho::ScreenEcho(platform::Screen& screen, platform::FrontEnd& display, bool interactive)
    : screen_(screen),
      display_(display),
      interactive_(interactive),
      start_{screen.row(), screen.col()} {}

void ScreenEcho::insert(char32_t c) {
  put(c, shown_);
  display_.text(std::u32string_view(&c, 1));
  if (interactive_) display_.present();
}

// Past kPlaces characters the last cell is not recorded, so nothing is erased.
void ScreenEcho::erase() {
  if (shown_ == 0 || shown_ > kPlaces) return;
  --shown_;
  const Place p = places_[shown_];
  screen_.locate(p.row, p.col);
  screen_.put_char(U' ');
  screen_.locate(p.row, p.col);
  display_.erased();
  display_.present();
}

void ScreenEcho::refused() {
  display_.bell();
}

// Changing ABCD to ABD keeps two characters, writes D and blanks one cell.
void ScreenEcho::show(std::u32string_view line, std::size_t cursor) {
  std::size_t from = 0;
  while (from < line.size() && from < shown_ && from < kPlaces && chars_[from] == line[from])
    ++from;
  const std::size_t old_length = shown_;
  if (from < line.size() || from < old_length) {
    move_before(from);
    for (std::size_t i = from; i < line.size(); ++i) put(line[i], i);
    for (std::size_t i = line.size(); i < old_length; ++i) put(U' ', kBlank);
  }
  shown_ = line.size();
  move_before(cursor);
  display_.present();
}

void ScreenEcho::put(char32_t c, std::size_t index) {
  // Recorded cells move before the write, since put_char then wraps and scrolls.
  if (screen_.col() > platform::kCols && screen_.row() >= platform::kRows - 1) {
    for (std::size_t i = 0; i < std::min(shown_, kPlaces); ++i) scrolled(places_[i]);
    scrolled(start_);
  }
  screen_.put_char(c);
  if (index < kPlaces) {
    // The cell is read back afterwards because a pending wrap happens only on writing.
    places_[index] = {screen_.row(), screen_.col() - 1};
    chars_[index] = c;
  }
  if (index == shown_) ++shown_;
}

// The bottom row does not scroll, so places there stay.
void ScreenEcho::scrolled(Place& p) {
  if (p.row < platform::kRows) --p.row;
}

void ScreenEcho::move_before(std::size_t index) {
  if (index < shown_) {
    screen_.locate(places_[index].row, places_[index].col);
  } else if (index == 0) {
    screen_.locate(start_.row, std::min(start_.col, platform::kCols));
    // Rewriting the last column's own cell restores the pending wrap.
    if (start_.col > platform::kCols) screen_.put_char(screen_.cell(start_.row, platform::kCols));
  } else {
    const Place p = places_[index - 1];
    screen_.locate(p.row, p.col);
    screen_.put_char(chars_[index - 1]);
  }
}

}  // namespace console
