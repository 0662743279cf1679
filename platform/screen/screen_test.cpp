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

TEST(Screen, ModeChangeClears) {
  Screen s;
  print(s, U"text");
  s.set_mode(2);
  EXPECT_EQ(s.row_text(1), "");
  s.set_pixel(3, 3);
  s.set_mode(0);
  EXPECT_FALSE(s.pixel(3, 3));
  EXPECT_EQ(s.row(), 1);
}

}  // namespace
}  // namespace platform
