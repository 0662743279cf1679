// Lines of text shown as pages on the 80 x 25 text screen: a heading on row 1, the lines from
// row 3 to row 23 (a line longer than the row continues on the next one), and on row 25 the
// keys. A key turns the page; ESC, or a key on the last page, ends.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace viewer {

inline constexpr int kPageFirstRow = 3;
inline constexpr int kPageLastRow = 23;

// The screen rows a line takes: one, and one more for every 80 characters past the first 80.
int rows_of_line(std::string_view line);

// The index of the first line of the page after the one that starts at `first`: as many lines
// as fit on rows kPageFirstRow to kPageLastRow, and at least one.
int next_page(std::span<const std::string_view> lines, int first);

// Shows the pages on the text screen, each printed through the console (so that a transcript
// holds them as lines), and waits for a key after each. The heading names the page and the
// number of pages where there are more than one. The screen is left on the last page shown.
// An empty list of lines shows one page without lines.
void show_text_pages(console::Console& console, std::string_view heading,
                     std::span<const std::string_view> lines);

}  // namespace viewer
