#include "platform/terminal/terminal_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/escapes/escape_sequences.h"
#include "testing/image_terminal.h"

namespace platform {
namespace {

void print(Screen& screen, int row, int col, std::u32string_view text) {
  screen.locate(row, col);
  for (char32_t c : text) screen.put_char(c);
}

// A presenter of a graphics screen in one picture, and a model terminal that shows its frames.
struct Presented {
  explicit Presented(Picture picture, int image_rows = kRows) {
    screen.set_mode(2);
    ImageStyle style;
    style.cells = {10, 20};
    style.image_rows = image_rows;
    presenter.set_picture(picture, style);
  }
  std::string frame(TerminalPresenter::Show show = TerminalPresenter::Show::kPicture) {
    std::string out;
    presenter.render(out, show);
    terminal.feed(out);
    return out;
  }

  Screen screen;
  TerminalCharset charset = TerminalCharset::utf8_terminal();
  TerminalPresenter presenter{screen, charset};
  ImageTerminal terminal{kCols, kRows, {10, 20}};
};

// Whether bytes hold a braille character (U+2800 to U+28FF: E2 A0 80 to E2 A3 BF in UTF-8).
bool holds_braille(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    if (static_cast<unsigned char>(bytes[i]) == 0xE2 && b1 >= 0xA0 && b1 <= 0xA3) return true;
  }
  return false;
}

// A graphics screen with a title and a line through it, sent once and changed once (a kitty
// tile).
void draw_title_and_line(Presented& p) {
  print(p.screen, 3, 30, U"Root Locus");
  for (int x = 0; x < kPixelWidth; ++x) p.screen.set_pixel(x, 100);
  p.frame();
  p.screen.set_pixel(5, 5);
  p.frame();
}

// The bytes prepared for a signal, and the last frame of an end, take the image off and leave
// the screen's printed characters, every other cell blank: no braille for the pixels. Without
// an image the signal's bytes only put the cursor below the screen, and the end keeps its
// braille.
TEST(TerminalPresenter, EndOfAnImageLeavesOnlyItsText) {
  for (Picture picture : {Picture::kSixel, Picture::kKitty}) {
    SCOPED_TRACE(static_cast<int>(picture));
    Presented p(picture);
    draw_title_and_line(p);
    ASSERT_TRUE(p.terminal.shows_image());
    std::string emergency;
    p.presenter.append_emergency_text(emergency);
    p.terminal.feed(emergency);
    EXPECT_FALSE(p.terminal.shows_image());
    EXPECT_NE(emergency.find("Root Locus"), std::string::npos);
    EXPECT_FALSE(holds_braille(emergency));
    EXPECT_TRUE(emergency.ends_with(escape::kCursorBelowScreen));
    EXPECT_EQ(p.terminal.faults(), "");

    Presented ended(picture);
    draw_title_and_line(ended);
    const std::string last = ended.frame(TerminalPresenter::Show::kText);
    EXPECT_FALSE(ended.terminal.shows_image());
    EXPECT_NE(last.find("Root Locus"), std::string::npos);
    EXPECT_FALSE(holds_braille(last));
    std::string lines;
    ended.presenter.append_lines(lines);
    EXPECT_EQ(lines, "\r\n\r\n" + std::string(29, ' ') + "Root Locus\r\n");
  }
  Presented text(Picture::kBraille);
  draw_title_and_line(text);
  std::string emergency;
  text.presenter.append_emergency_text(emergency);
  EXPECT_EQ(emergency, escape::kCursorBelowScreen);
  std::string lines;
  text.presenter.append_lines(lines);
  EXPECT_NE(lines.find("\u2824"), std::string::npos);  // the line on pixel row 100
}

// However long the changes go on, the kitty terminal holds the base image and at most one
// image per tile; taking the image off deletes them all.
TEST(TerminalPresenter, KittyImagesStayBounded) {
  Presented p(Picture::kKitty);
  p.frame();
  unsigned seed = 1;
  for (int i = 0; i < 600; ++i) {
    seed = seed * 1103515245 + 12345;
    p.screen.xor_pixel(static_cast<int>(seed >> 8) % kPixelWidth,
                       static_cast<int>(seed >> 20) % kPixelHeight);
    p.frame();
  }
  EXPECT_GT(p.terminal.kitty_images(), 100);
  EXPECT_LE(p.terminal.kitty_images(), 1 + kTileCount);
  std::string off;
  p.presenter.take_image_off(off);
  p.terminal.feed(off);
  EXPECT_EQ(p.terminal.kitty_images(), 0);
}

// A change that leaves every pixel as it was sends nothing.
TEST(TerminalPresenter, PixelsPutBackSendNothing) {
  for (Picture picture : {Picture::kSixel, Picture::kKitty}) {
    Presented p(picture);
    p.frame();
    p.screen.xor_pixel(300, 100);
    p.screen.xor_pixel(300, 100);
    EXPECT_EQ(p.frame(), "");
  }
}

// With a sixel image of 24 rows, row 25 goes as text, and the image keeps out of it.
TEST(TerminalPresenter, RowsBelowTheSixelImageAreText) {
  Presented p(Picture::kSixel, kRows - 1);
  p.frame();
  print(p.screen, 25, 40, U"Redrawing ? ");
  const std::string frame = p.frame();
  EXPECT_NE(frame.find("\x1b[25;40HRedrawing ?"), std::string::npos);
  for (int y = (kRows - 1) * 20; y < kRows * 20; ++y) {
    for (int x = 0; x < kCols * 10; ++x) ASSERT_FALSE(p.terminal.pixel(x, y)) << x << "," << y;
  }
  // The end shows everything as text, the image taken off first.
  p.frame(TerminalPresenter::Show::kText);
  EXPECT_FALSE(p.terminal.shows_image());
}

}  // namespace
}  // namespace platform
