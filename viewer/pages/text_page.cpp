/*
 * Splits lines into screen pages and shows them one by one, with a key press between them.
 * next_page decides each break from the heights rows_of_line gives. page_count walks those breaks
 * before anything is shown, because the first heading already needs the total; show_text_pages
 * then walks them again, so both must keep using next_page to agree.
 */
#include "viewer/pages/text_page.h"

#include <array>
#include <string>

#include "platform/screen/text.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/key_polling.h"

namespace viewer {

namespace {

using console::Ending;

constexpr char kEsc = 27;
constexpr std::string_view kKeysBeforeLast = " ESC: back to the plot    any other key: next page";
constexpr std::string_view kKeysOnLast = " Any key: back to the plot";

// Polls in a loop, taking an empty string to mean that no key has come yet.
std::string wait_for_key(console::Console& console) {
  for (;;) {
    std::string key = poll_key(console);
    if (!key.empty()) return key;
  }
}

int page_count(std::span<const std::string_view> lines) {
  int pages = 0;
  int first = 0;
  // The body runs before the test, so an empty list still counts as one page.
  do {
    first = next_page(lines, first);
    ++pages;
  } while (first < static_cast<int>(lines.size()));
  return pages;
}

// " (page 2 of 3)" after the heading when there is more than one page.
std::string page_heading(std::string_view heading, int page, int pages) {
  std::string text(heading);
  if (pages > 1) {
    text += "   (page " + std::to_string(page) + " of " + std::to_string(pages) + ")";
  }
  return text;
}

}  // namespace

int rows_of_line(std::string_view line) {
  int characters = 0;
  // Counts code points, not bytes, so a three-byte character takes one column.
  for (std::size_t pos = 0; pos < line.size();) {
    platform::next_code_point(line, pos);
    ++characters;
  }
  // Rounds up: 81 characters give (81 + 79) / 80 = 2. The separate case keeps an empty line at one
  // row, where the division would give 0.
  return characters <= platform::kCols ? 1 : (characters + platform::kCols - 1) / platform::kCols;
}

int next_page(std::span<const std::string_view> lines, int first) {
  const int count = static_cast<int>(lines.size());
  int rows = 0;
  int next = first;
  while (next < count) {
    const int more = rows_of_line(lines[next]);
    // With 20 rows used, a two-row line makes 22 > 21 and moves to the next page. The first line
    // is exempt, so one taller than a page still gets shown and the walk moves on.
    if (next > first && rows + more > kPageLastRow - kPageFirstRow + 1) break;
    rows += more;
    ++next;
  }
  return next == first && first < count ? first + 1 : next;
}

void show_text_pages(console::Console& console, std::string_view heading,
                     std::span<const std::string_view> lines) {
  const int count = static_cast<int>(lines.size());
  const int pages = page_count(lines);
  int first = 0;
  for (int page = 1; page <= pages; ++page) {
    const int next = next_page(lines, first);
    console.clear_screen();
    console.locate(1, 1);
    console.print_text(page_heading(heading, page, pages), Ending::kNewline);
    console.blank_line();
    for (int i = first; i < next && i < count; ++i) console.print_text(lines[i], Ending::kNewline);
    // Row 25 with the stay ending: a newline there would scroll the page.
    console.locate(platform::kRows, 1);
    const bool last = page == pages;
    console.print_text(last ? kKeysOnLast : kKeysBeforeLast, Ending::kStay);
    const std::string key = wait_for_key(console);
    // Only a lone ESC byte leaves early; a longer key string that begins with ESC turns the page.
    if (last || (key.size() == 1 && key[0] == kEsc)) return;
    first = next;
  }
}

}  // namespace viewer
