// The screen kept while something else is shown over it, and put back exactly: each cell's
// character and pixels, each pixel's ink (a line pixel comes back a line pixel), and the text
// cursor. Kept and put back on the Screen only: a transcript keeps what it has written.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen/screen.h"

namespace viewer {

// One cell: the character last printed into it, and its 8 x 8 pixels row by row, bit
// 8 * y + x of `set` the pixel (x, y) and of `line` whether only lines set it.
struct KeptCell {
  char32_t character = U' ';
  std::uint64_t set = 0;
  std::uint64_t line = 0;
};

KeptCell keep_cell(const platform::Screen& screen, int row, int col);
// The cell as kept; the text cursor is left after it.
void put_back_cell(platform::Screen& screen, int row, int col, const KeptCell& cell);

// The whole screen of mode 2: a graphics screen kept before a text page or a question
// covers it.
struct KeptScreen {
  std::array<KeptCell, platform::kRows * platform::kCols> cells{};
  int row = 1;
  int col = 1;
};

void keep_screen(const platform::Screen& screen, KeptScreen& kept);
// Every cell as kept, then the text cursor; the Screen must be in mode 2. The plane comes back
// bit for bit where no pixel is left cleared by an XOR of the cursor (take the cursor off
// before keeping it).
void put_back_screen(platform::Screen& screen, const KeptScreen& kept);

}  // namespace viewer
