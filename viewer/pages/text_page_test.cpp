#include "viewer/pages/text_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_console.h"

namespace viewer {
namespace {

using console::testing::ScriptedConsole;

std::vector<std::string> numbered(int count, int length = 20) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string line = " Line " + std::to_string(i);
    line.resize(static_cast<std::size_t>(length), '.');
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string_view> views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

TEST(TextPage, LinesFillRowsThreeToTwentyThree) {
  EXPECT_EQ(rows_of_line(""), 1);
  EXPECT_EQ(rows_of_line(std::string(80, 'x')), 1);
  EXPECT_EQ(rows_of_line(std::string(81, 'x')), 2);
  EXPECT_EQ(rows_of_line(std::string(160, 'x')), 2);
  EXPECT_EQ(rows_of_line("\xe2\xa0\x80\xe2\xa0\x80"), 1);  // two characters of three bytes

  const std::vector<std::string> short_lines = numbered(45);
  const std::vector<std::string_view> s = views(short_lines);
  EXPECT_EQ(next_page(s, 0), 21);
  EXPECT_EQ(next_page(s, 21), 42);
  EXPECT_EQ(next_page(s, 42), 45);
  // Lines of 85 characters take two rows each: ten to a page, and the rest.
  const std::vector<std::string> long_lines = numbered(12, 85);
  const std::vector<std::string_view> l = views(long_lines);
  EXPECT_EQ(next_page(l, 0), 10);
  EXPECT_EQ(next_page(l, 10), 12);
  EXPECT_EQ(next_page({}, 0), 0);
}

// More lines than fit: the first page with its heading, its lines and the keys, a key turns
// to the next page, any key on the last one ends; ESC before the last page ends at once.
TEST(TextPage, AKeyTurnsThePage) {
  const std::vector<std::string> lines = numbered(30);
  const std::vector<std::string_view> v = views(lines);
  {
    ScriptedConsole sc(" x");
    sc.console().screen().set_mode(0);
    show_text_pages(sc.console(), " Heading", v);
    const platform::Screen& screen = sc.screen();
    EXPECT_EQ(screen.row_text(1), " Heading   (page 2 of 2)");
    EXPECT_EQ(screen.row_text(2), "");
    EXPECT_EQ(screen.row_text(3), lines[21]);
    EXPECT_EQ(screen.row_text(11), lines[29]);
    EXPECT_EQ(screen.row_text(12), "");
    EXPECT_EQ(screen.row_text(25), " Any key: back to the plot");
    const std::string& t = sc.transcript();
    EXPECT_NE(t.find(" Heading   (page 1 of 2)\n\n" + lines[0] + "\n"), std::string::npos) << t;
    EXPECT_NE(t.find(lines[20] + "\n ESC: back to the plot    any other key: next page\n" +
                     " Heading   (page 2 of 2)\n\n" + lines[21] + "\n"),
              std::string::npos)
        << t;
    EXPECT_TRUE(t.ends_with(lines[29] + "\n Any key: back to the plot")) << t;
  }
  {
    ScriptedConsole sc(
        "\x1b"
        "a");
    show_text_pages(sc.console(), " Heading", v);
    EXPECT_EQ(sc.screen().row_text(1), " Heading   (page 1 of 2)");
    EXPECT_EQ(sc.screen().row_text(23), lines[20]);
    EXPECT_EQ(sc.transcript().find("page 2"), std::string::npos);
  }
  {
    // The end of the input reads as ESC.
    ScriptedConsole sc("");
    show_text_pages(sc.console(), " Heading", v);
    EXPECT_EQ(sc.screen().row_text(1), " Heading   (page 1 of 2)");
  }
}

}  // namespace
}  // namespace viewer
