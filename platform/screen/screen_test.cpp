#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include "platform/screen/font.h"

namespace platform {
namespace {

void print(Screen& s, std::u32string_view text) {
  for (char32_t c : text) s.put_char(c);
}

TEST(Screen, NewlineOnRows24And25ScrollsRows1To24Only) {
  Screen s;
  s.locate(1, 1);
  print(s, U"top");
  s.locate(2, 1);
  print(s, U"second");
  s.locate(25, 1);
  print(s, U"bottom");
  s.locate(24, 5);
  s.newline();
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.col(), 1);
  EXPECT_EQ(s.row_text(1), "second");
  EXPECT_EQ(s.row_text(25), "bottom");
  s.locate(25, 1);
  s.newline();  // from row 25: the same scroll, the cursor on row 24
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(s.row_text(1), "");
  EXPECT_EQ(s.row_text(25), "bottom");
}

TEST(Screen, LongLineContinuesOnNextRowWithoutBlankLine) {
  Screen s;
  print(s, std::u32string(80, U'a'));
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 81);
  s.put_char(U'b');
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.row_text(2), "b");
  print(s, std::u32string(79, U'c'));
  s.newline();
  EXPECT_EQ(s.row(), 3);
}

TEST(Screen, ControlCharactersShowAsPlaceholders) {
  Screen s;
  print(s, U"a\x1b[2J\a\x7f\x9b");
  EXPECT_EQ(s.row_text(1), "a\u241b[2J\u2407\u2421\ufffd");
}

TEST(Screen, ModeTwoDrawsGlyphsAndShowsTheCharacter) {
  Screen s;
  s.set_mode(2);
  s.locate(3, 30);
  print(s, U"Root Ü");
  EXPECT_EQ(s.row_text(3), std::string(29, ' ') + "Root Ü");
  const Glyph& r = glyph_for(U'R');
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(s.pixel(29 * 8 + x, 2 * 8 + y), ((r[y] >> (7 - x)) & 1) != 0);
}

TEST(Screen, ModeTwoCellWithOtherPixelsShowsBraille) {
  Screen s;
  s.set_mode(2);
  s.set_pixel(0, 0);  // dot 1
  s.set_pixel(7, 7);  // dot 8
  s.set_pixel(8, 2);  // next cell, dot 2
  const std::string dump = s.text_dump();
  EXPECT_EQ(s.row_text(1), "\u2881\u2802");
  EXPECT_EQ(dump.substr(0, s.row_text(1).size() + 1), s.row_text(1) + "\n");
}

TEST(Screen, ModeTwoScrollMovesPixelsWithText) {
  Screen s;
  s.set_mode(2);
  s.set_pixel(100, 8);    // row 2
  s.set_pixel(100, 190);  // row 24
  s.set_pixel(100, 195);  // row 25
  s.set_pixel(101, 3);    // row 1: lost
  s.locate(24, 1);
  s.newline();
  EXPECT_TRUE(s.pixel(100, 0));
  EXPECT_FALSE(s.pixel(100, 190));
  EXPECT_TRUE(s.pixel(100, 182));
  EXPECT_TRUE(s.pixel(100, 195));
  EXPECT_FALSE(s.pixel(101, 3));
}

TEST(Screen, PixelWritesOutsideThePlaneAreDropped) {
  Screen s;
  s.set_mode(2);
  for (int v : {-1, 640, 1000, -1000000, 1 << 30}) {
    s.set_pixel(v, 5);
    s.xor_pixel(v, 5);
    EXPECT_FALSE(s.pixel(v, 5));
  }
  for (int v : {-1, 200, -1000000, 1 << 30}) {
    s.set_pixel(5, v);
    s.xor_pixel(5, v);
    EXPECT_FALSE(s.pixel(5, v));
  }
  EXPECT_EQ(s.pixels_pbm().find('1', 12), std::string::npos);
}

// A pixel is a line pixel while only lines set it; the cursor's XOR flips a pixel and leaves
// its ink, so that two flips give back what was there.
TEST(Screen, LinePixelsStayLinesOnlyUnderLines) {
  Screen s;
  s.set_mode(2);
  s.set_pixel(10, 10, Ink::kLine);
  s.set_pixel(10, 10, Ink::kLine);
  EXPECT_TRUE(s.line_pixel(10, 10));
  s.set_pixel(10, 10);  // a point on the line
  EXPECT_TRUE(s.pixel(10, 10));
  EXPECT_FALSE(s.line_pixel(10, 10));
  s.set_pixel(10, 10, Ink::kLine);  // and a line over the point
  EXPECT_FALSE(s.line_pixel(10, 10));
  s.set_pixel(20, 10, Ink::kLine);
  s.xor_pixel(20, 10);
  EXPECT_FALSE(s.pixel(20, 10));
  EXPECT_FALSE(s.line_pixel(20, 10));
  s.xor_pixel(20, 10);
  EXPECT_TRUE(s.line_pixel(20, 10));
  s.xor_pixel(30, 10);  // set by XOR alone: full
  EXPECT_TRUE(s.pixel(30, 10));
  EXPECT_FALSE(s.line_pixel(30, 10));
  s.clear_pixel(20, 10);
  s.xor_pixel(20, 10);  // a cleared pixel forgets its ink
  EXPECT_FALSE(s.line_pixel(20, 10));
  // Glyphs are full; the scroll moves the ink with the pixels.
  s.set_pixel(3, 100, Ink::kLine);
  s.locate(13, 1);
  s.put_char(U'H');
  EXPECT_FALSE(s.line_pixel(3, 100));
  s.set_pixel(50, 100, Ink::kLine);
  s.locate(24, 1);
  s.newline();
  EXPECT_TRUE(s.line_pixel(50, 92));
  EXPECT_FALSE(s.pixel(50, 100));
}

TEST(Screen, CellsOfLinePixelsOnlyAreShownFaint) {
  Screen s;
  s.set_mode(2);
  s.set_pixel(0, 0, Ink::kLine);  // row 1, column 1: lines only
  s.set_pixel(7, 7, Ink::kLine);
  s.set_pixel(8, 0, Ink::kLine);  // column 2: a line and a point
  s.set_pixel(9, 1);
  s.set_pixel(16, 0);  // column 3: a point
  s.locate(2, 1);
  s.put_char(U'A');  // a glyph
  EXPECT_TRUE(s.shown_faint(1, 1));
  EXPECT_TRUE(s.shown_faint(1, 1, CellPicture::kHalves));
  EXPECT_FALSE(s.shown_faint(1, 1, CellPicture::kBlank));  // not shown at all
  EXPECT_FALSE(s.shown_faint(1, 2));
  EXPECT_FALSE(s.shown_faint(1, 3));
  EXPECT_FALSE(s.shown_faint(1, 4));  // blank
  EXPECT_FALSE(s.shown_faint(2, 1));
  EXPECT_EQ(s.row_text(1), "\u2881\u2801\u2801");  // the picture itself is as before
  s.set_mode(0);
  EXPECT_FALSE(s.shown_faint(1, 1));
}

TEST(Screen, ModeChangeClears) {
  Screen s;
  print(s, U"text");
  s.set_mode(2);
  EXPECT_EQ(s.row_text(1), "");
  s.set_pixel(3, 3, Ink::kLine);
  s.set_mode(0);
  EXPECT_FALSE(s.pixel(3, 3));
  s.set_mode(2);
  s.xor_pixel(3, 3);
  EXPECT_FALSE(s.line_pixel(3, 3));
  EXPECT_EQ(s.row(), 1);
}

}  // namespace
}  // namespace platform
