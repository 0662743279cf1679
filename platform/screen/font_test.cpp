#include "platform/screen/font.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/screen/font_cp437.h"

namespace platform {
namespace {

bool blank(const Glyph& g) {
  for (std::uint8_t row : g)
    if (row != 0) return false;
  return true;
}

bool lit(const Glyph& g, int x, int y) {
  return (g[y] >> (7 - x)) & 1;
}

TEST(Font, PrintableAsciiGlyphsAreDistinctAndKeepAGapToTheirNeighbours) {
  EXPECT_TRUE(blank(glyph_for(U' ')));
  const Glyph& box = glyph_for(0x1F);
  EXPECT_FALSE(blank(box));
  std::map<Glyph, char32_t> seen;
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const Glyph& g = glyph_for(c);
    EXPECT_FALSE(blank(g)) << static_cast<char>(c);
    EXPECT_NE(g, box) << static_cast<char>(c);
    const auto [it, fresh] = seen.emplace(g, c);
    EXPECT_TRUE(fresh) << static_cast<char>(c) << " looks like " << static_cast<char>(it->second);
    for (std::uint8_t row : g) EXPECT_EQ(row & 0x81, 0) << static_cast<char>(c);
  }
}

// Every character of code page 437 beyond ASCII is found under its code point and looks like
// no other character; only the no-break space is blank, like the space.
TEST(Font, CodePage437CharactersHaveGlyphsOfTheirOwn) {
  const Glyph& box = glyph_for(0);
  std::map<Glyph, char32_t> seen;
  for (char32_t c = U'!'; c <= U'~'; ++c) seen.emplace(glyph_for(c), c);
  for (const CodePageGlyph& entry : kCodePage437Glyphs) {
    const char32_t c = entry.code_point;
    const Glyph& g = glyph_for(c);
    EXPECT_EQ(g, entry.glyph) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_NE(g, box) << std::hex << static_cast<std::uint32_t>(c);
    if (c == 0xA0) {
      EXPECT_TRUE(blank(g));
      continue;
    }
    const auto [it, fresh] = seen.emplace(g, c);
    EXPECT_TRUE(fresh) << std::hex << static_cast<std::uint32_t>(c) << " looks like "
                       << static_cast<std::uint32_t>(it->second);
  }
  for (char32_t c : {U'Σ', U'Ü', U'é', U'╬', U'π'}) EXPECT_NE(glyph_for(c), box);
}

TEST(Font, EverythingElseIsThePlaceholder) {
  const Glyph& box = glyph_for(0);
  for (char32_t c : {U'\t', U'\n', char32_t{0x1B}, char32_t{0x7F}, char32_t{0x9B}, U'ő', U'β', U'∑',
                     char32_t{0x2800}, U'漢', char32_t{0xFFFD}, char32_t{0x10FFFF}})
    EXPECT_EQ(&glyph_for(c), &box) << static_cast<std::uint32_t>(c);
}

// A box line leaves its cell on the middle row or column (single) or on the two beside it
// (double), so that it meets the line of the next cell.
TEST(Font, BoxDrawingLinesMeetTheirNeighbours) {
  enum { kNone, kSingle, kDouble };
  const struct {
    char32_t c;
    int up, down, left, right;
  } cases[] = {
      {U'─', kNone, kNone, kSingle, kSingle},     {U'│', kSingle, kSingle, kNone, kNone},
      {U'┼', kSingle, kSingle, kSingle, kSingle}, {U'┌', kNone, kSingle, kNone, kSingle},
      {U'┘', kSingle, kNone, kSingle, kNone},     {U'═', kNone, kNone, kDouble, kDouble},
      {U'║', kDouble, kDouble, kNone, kNone},     {U'╬', kDouble, kDouble, kDouble, kDouble},
      {U'╔', kNone, kDouble, kNone, kDouble},     {U'╝', kDouble, kNone, kDouble, kNone},
      {U'╡', kSingle, kSingle, kDouble, kNone},   {U'╢', kDouble, kDouble, kSingle, kNone},
      {U'╤', kNone, kSingle, kDouble, kDouble},   {U'╫', kDouble, kDouble, kSingle, kSingle},
      {U'╘', kSingle, kNone, kNone, kDouble},     {U'╓', kNone, kDouble, kNone, kSingle},
  };
  // The pixels where an arm crosses the cell's edge: the middle one, or the two beside it.
  const auto crosses = [](int style, auto at) {
    if (style == kNone) return !at(2) && !at(3) && !at(4);
    if (style == kSingle) return !at(2) && at(3) && !at(4);
    return at(2) && !at(3) && at(4);
  };
  for (const auto& c : cases) {
    const Glyph& g = glyph_for(c.c);
    SCOPED_TRACE(static_cast<std::uint32_t>(c.c));
    EXPECT_TRUE(crosses(c.up, [&](int x) { return lit(g, x, 0); }));
    EXPECT_TRUE(crosses(c.down, [&](int x) { return lit(g, x, 7); }));
    EXPECT_TRUE(crosses(c.left, [&](int y) { return lit(g, 0, y); }));
    EXPECT_TRUE(crosses(c.right, [&](int y) { return lit(g, 7, y); }));
  }
}

}  // namespace
}  // namespace platform
