#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "testing/script_source.h"

namespace platform {
namespace {

struct RecordingEcho : LineEcho {
  void insert(char32_t c) override { shown.push_back(c); }
  void erase() override { shown += U"<"; }
  void refused() override { ++refusals; }
  std::u32string shown;
  int refusals = 0;
};

struct Typed {
  bool ok;
  std::string line;
  std::u32string shown;
  int refusals;
};

Typed type_line(Keyboard& k) {
  RecordingEcho echo;
  std::string line;
  const bool ok = k.read_line(line, echo);
  return {ok, line, echo.shown, echo.refusals};
}

TEST(StreamKeyboard, LinesAsTheyStand) {
  ScriptSource src("abc\r\n\nlast");
  Keyboard k(src, false);
  EXPECT_EQ(type_line(k).line, "abc");
  EXPECT_EQ(type_line(k).line, "");
  const Typed last = type_line(k);
  EXPECT_TRUE(last.ok);
  EXPECT_EQ(last.line, "last");
  EXPECT_FALSE(type_line(k).ok);
}

TEST(StreamKeyboard, LongLineKeeps255Characters) {
  ScriptSource src(std::string(300, 'x') + "\nnext\n");
  Keyboard k(src, false);
  EXPECT_EQ(type_line(k).line, std::string(255, 'x'));
  EXPECT_EQ(type_line(k).line, "next");
}

TEST(TypedKeyboard, EditingKeys) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string line;
    std::u32string shown;
  };
  const Case cases[] = {
      {"ab\x08"
       "c\r",
       true, "ac", U"ab<c"},
      {"ab\x7f\x7f\x7f"
       "d\r",
       true, "d", U"ab<<d"},
      {"a\x1b[Cb\r", true, "ab", U"ab"},
      {"a\x04"
       "b\r",
       true, "ab", U"ab"},
      {"\x04", false, "", U""},
      {"a\x01\x02\tb\n", true, "ab", U"ab"},
      {"\xc3\x9c"
       "x\r",
       true, "\xc3\x9cx", U"Üx"},
      {"abc", false, "abc", U"abc"},
  };
  for (const Case& c : cases) {
    ScriptSource src(c.bytes);
    Keyboard k(src, true);
    const Typed t = type_line(k);
    EXPECT_EQ(t.ok, c.ok) << c.bytes;
    EXPECT_EQ(t.line, c.line) << c.bytes;
    EXPECT_EQ(t.shown, c.shown) << c.bytes;
  }
}

TEST(TypedKeyboard, FullLineRefusesFurtherKeys) {
  ScriptSource src(std::string(300, 'y') + "\r");
  Keyboard k(src, true);
  const Typed t = type_line(k);
  EXPECT_EQ(t.line.size(), 255u);
  EXPECT_EQ(t.refusals, 45);
}

TEST(PollKey, KeysAndLoneEscape) {
  for (bool interactive : {false, true}) {
    ScriptSource src("\x1b[C\x1b[Da\x1bOP\x1b[A\x1bN\n");
    Keyboard k(src, interactive);
    EXPECT_EQ(k.poll_key(), std::string("\0M", 2));
    EXPECT_EQ(k.poll_key(), std::string("\0K", 2));
    EXPECT_EQ(k.poll_key(), "a");
    EXPECT_EQ(k.poll_key(), std::string("\0;", 2));
    EXPECT_EQ(k.poll_key(), std::string("\0H", 2));
    EXPECT_EQ(k.poll_key(), "\x1b");
    EXPECT_EQ(type_line(k).line, "N");  // the byte after a lone ESC starts the next line
    EXPECT_EQ(k.poll_key(), "\x1b");    // the end of input reads as ESC
  }
}

TEST(PollKey, NonAsciiCharacterIsOneOrdinaryKey) {
  ScriptSource src("\xc3\x9c\x1b[C");
  Keyboard k(src, true);
  EXPECT_EQ(k.poll_key().size(), 1u);
  EXPECT_EQ(k.poll_key(), std::string("\0M", 2));
}

// A source whose terminal replies to queries; the keyboard hands the replies back.
struct AnsweringSource : ScriptSource {
  using ScriptSource::ScriptSource;
  void reply(std::string_view bytes) override { replies.emplace_back(bytes); }
  std::vector<std::string> replies;
};

constexpr char kAttributes[] = "\x1b[?62;4c";
constexpr char kKittyOk[] = "\x1b_Gi=31;OK\x1b\\";
constexpr char kBackground[] = "\x1b]11;rgb:0000/0000/0000\x07";

// Replies that arrive between typed keys, also in the middle of a typed-ahead line, never
// reach the line or the keys; each goes back to the source whole.
TEST(TerminalReplies, NeverReachTheTypedInput) {
  AnsweringSource src(std::string("1") + kKittyOk + "2\r" + kBackground + kAttributes + "\x1b[C" +
                      kAttributes + "x");
  Keyboard k(src, true);
  const Typed t = type_line(k);
  EXPECT_EQ(t.line, "12");
  EXPECT_EQ(t.shown, U"12");
  EXPECT_EQ(k.poll_key(), "");  // the background reply: no key
  EXPECT_EQ(k.poll_key(), "");  // the attributes
  EXPECT_EQ(k.poll_key(), std::string("\0M", 2));
  EXPECT_TRUE(k.wait_key());  // the x; the reply before it is no key
  EXPECT_EQ(src.replies,
            (std::vector<std::string>{kKittyOk, kBackground, kAttributes, kAttributes}));
}

TEST(WaitKey, AnyKeyOrEnd) {
  ScriptSource src("\x1b[Cx");
  Keyboard k(src, true);
  EXPECT_TRUE(k.wait_key());
  EXPECT_EQ(k.poll_key(), "x");
  EXPECT_FALSE(k.wait_key());
}

}  // namespace
}  // namespace platform
