/*
 * Checks which character is sent for a given one on a UTF-8 and on an ASCII terminal, and which of
 * the two the locale variables select. The first two tests use the fixed terminals and so do not
 * depend on the environment. The last one rewrites the process environment row by row and puts it
 * back at the end.
 */
#include "platform/terminal/terminal_charset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace platform {
namespace {

TEST(TerminalCharset, Utf8SendsOneColumnCharactersAndReplacesTheOthers) {
  const TerminalCharset utf8 = TerminalCharset::utf8_terminal();
  // Without the C.UTF-8 locale the comparisons below would mean nothing, so the test ends here.
  ASSERT_TRUE(utf8.utf8());
  for (char32_t same : {U'a', U'Ü', U'Σ', U'é', U'\u2801', U'\u241B', U'\uFFFD', U'─'})
    EXPECT_EQ(utf8.sent_char(same), same) << static_cast<std::uint32_t>(same);
  // The first three take two columns, U+0301 and U+200B take none, and U+0007 is a control
  // character without a printable width.
  for (char32_t wide_or_none : {U'漢', U'字', U'\U0001F600', U'\u0301', U'\u200B', U'\u0007'})
    EXPECT_EQ(utf8.sent_char(wide_or_none), U'\uFFFD') << static_cast<std::uint32_t>(wide_or_none);
}

TEST(TerminalCharset, AsciiSendsAQuestionMarkBeyondAscii) {
  const TerminalCharset ascii = TerminalCharset::ascii_terminal();
  EXPECT_FALSE(ascii.utf8());
  EXPECT_EQ(ascii.sent_char(U'a'), U'a');
  EXPECT_EQ(ascii.sent_char(U'~'), U'~');
  for (char32_t c : {U'Ü', U'\u2801', U'\u241B', U'漢', U'\uFFFD'})
    EXPECT_EQ(ascii.sent_char(c), U'?');
}

// The environment as setlocale(LC_ALL, "") reads it: LC_ALL first, then LC_CTYPE, then LANG.
TEST(TerminalCharset, FromTheEnvironment) {
  // A null stands for an unset variable; {"C", nullptr, "C.UTF-8"} expects false because LC_ALL
  // outranks LANG.
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},       {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "C.UTF-8", true},      {"C", nullptr, "C.UTF-8", false},
      {nullptr, "C.UTF-8", "C", true},          {"C.UTF-8", "C", nullptr, true},
      {nullptr, nullptr, "xx_XX.UTF-8", false},  // no such locale installed
  };
  const auto set = [](const char* name, const char* value) {
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  };
  const char* saved[3];
  std::string copies[3];
  const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (int i = 0; i < 3; ++i) {
    saved[i] = getenv(names[i]);
    // setenv and unsetenv may invalidate what getenv returned, so the text is copied; afterwards
    // the pointer only tells set from unset.
    if (saved[i] != nullptr) copies[i] = saved[i];
  }
  for (const auto& c : cases) {
    set("LC_ALL", c.lc_all);
    set("LC_CTYPE", c.lc_ctype);
    set("LANG", c.lang);
    EXPECT_EQ(TerminalCharset::from_environment().utf8(), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 3; ++i) set(names[i], saved[i] ? copies[i].c_str() : nullptr);
}

}  // namespace
}  // namespace platform
