/*
 * Checks the text helpers on fixed samples: conversion each way, malformed bytes, and the control
 * ranges.
 */
#include "platform/screen/text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Utf8, RoundTripsAndReplacesInvalidBytes) {
  EXPECT_EQ(decode_utf8("Übertragung"), U"Übertragung");
  EXPECT_EQ(encode_utf8(U"Übertragung ∑ 😀"), "Übertragung ∑ 😀");
  struct Case {
    std::string bytes;
    std::u32string chars;
  };
  // The number of replacements matters: C0 and AF each give one, while the surrogate ED A0 80 is
  // consumed whole and gives one in all. The last literal is split because \xc3a would read as a
  // single hex escape.
  const Case cases[] = {
      {"\xff", U"\ufffd"},
      {"a\xc3", U"a\ufffd"},
      {"\xc0\xaf", U"\ufffd\ufffd"},
      {"\xed\xa0\x80", U"\ufffd"},
      {"\xe2\x82", U"\ufffd"},
      {"\xf4\x90\x80\x80", U"\ufffd"},
      {"\xc3"
       "a",
       U"\ufffda"},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.bytes), c.chars) << c.bytes;
}

TEST(VisibleChar, ControlCharactersNeverPassThrough) {
  for (char32_t c = 0; c < 0x20; ++c) EXPECT_EQ(visible_char(c), 0x2400 + c);
  EXPECT_EQ(visible_char(0x7F), 0x2421u);
  for (char32_t c = 0x80; c < 0xA0; ++c) EXPECT_EQ(visible_char(c), 0xFFFDu);
  EXPECT_EQ(visible_char(U'a'), U'a');
  EXPECT_EQ(visible_char(U'Ü'), U'Ü');
}

}  // namespace
}  // namespace platform
