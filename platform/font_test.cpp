/*
 * Pins down what glyph_for returns: a blank space, a distinct glyph for each character from '!' to
 * '~', and one shared placeholder for sampled characters outside that range.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

bool blank(const Glyph& g) {
  for (std::uint8_t row : g)
    if (row != 0) return false;
  return true;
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
    // emplace keeps the first character with a given bitmap, so the message can name both.
    const auto [it, fresh] = seen.emplace(g, c);
    EXPECT_TRUE(fresh) << static_cast<char>(c) << " looks like " << static_cast<char>(it->second);
    // 0x81 masks the two edge columns.
    for (std::uint8_t row : g) EXPECT_EQ(row & 0x81, 0) << static_cast<char>(c);
  }
}

TEST(Font, EverythingOutsidePrintableAsciiIsThePlaceholder) {
  // Addresses are compared below, so an equal copy would not pass.
  const Glyph& box = glyph_for(0);
  for (char32_t c : {U'\t', U'\n', char32_t{0x1B}, char32_t{0x7F}, char32_t{0xA0}, U'Ü',
                     char32_t{0x2800}, char32_t{0xFFFD}, char32_t{0x10FFFF}})
    EXPECT_EQ(&glyph_for(c), &box) << static_cast<std::uint32_t>(c);
}

}  // namespace
}  // namespace platform
