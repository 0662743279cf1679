#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "testing/script_source.h"
#include "testing/typed_keys.h"

namespace platform {
namespace {

struct RecordingEcho : LineEcho {
  void insert(char32_t c) override { shown.push_back(c); }
  void erase() override { shown += U"<"; }
  void refused() override { ++refusals; }
  // An edit shows as [line|cursor].
  void show(std::u32string_view line, std::size_t cursor) override {
    shown += U"[";
    shown += line;
    shown += U'|';
    shown += static_cast<char32_t>(U'0' + cursor);
    shown += U']';
  }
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

// A line longer than 255 characters keeps 255 of them, or all of them when asked to; nothing of
// its rest is the next line.
TEST(StreamKeyboard, LongLineKeeps255CharactersOrAll) {
  ScriptSource src(std::string(300, 'x') + "\nnext\n" + std::string(300, 'y') + "\r\nnext\n");
  Keyboard k(src, false);
  EXPECT_EQ(type_line(k).line, std::string(255, 'x'));
  EXPECT_EQ(type_line(k).line, "next");
  RecordingEcho echo;
  std::string line;
  EXPECT_TRUE(k.read_line(line, echo, Keyboard::kWholeLine));
  EXPECT_EQ(line, std::string(300, 'y'));
  EXPECT_EQ(echo.shown, std::u32string(300, U'y'));
  EXPECT_FALSE(k.line_cut());
  EXPECT_EQ(type_line(k).line, "next");
}

// A whole line longer than the keyboard holds is cut, and says so.
TEST(StreamKeyboard, WholeLineBeyondItsRoomIsMarkedCut) {
  ScriptSource src(std::string(Keyboard::kMaxStreamLine + 1, '1') + "\nnext\n");
  Keyboard k(src, false);
  struct Quiet : RecordingEcho {
    void insert(char32_t) override {}
  } echo;
  std::string line;
  EXPECT_TRUE(k.read_line(line, echo, Keyboard::kWholeLine));
  EXPECT_EQ(line.size(), Keyboard::kMaxStreamLine);
  EXPECT_TRUE(k.line_cut());
  EXPECT_EQ(type_line(k).line, "next");
  EXPECT_FALSE(k.line_cut());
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

using namespace typed_keys;

// The editing keys of the terminal: each sequence gives its line, and every change that is
// not typing or rubbing out at the end of the line is shown as the whole line and its cursor.
TEST(EditedKeyboard, EditingKeys) {
  struct Case {
    std::string bytes;
    std::string line;
    std::u32string shown;
  };
  const std::string s = "";
  const Case cases[] = {
      {s + "12" + kLeft + kLeft + "9\r", "912", U"12[12|1][12|0][912|1]"},
      {s + "12" + kLeft + "9\r", "192", U"12[12|1][192|2]"},
      {s + "abc" + kHome + "x\r", "xabc", U"abc[abc|0][xabc|1]"},
      {s + "abc\x01x\r", "xabc", U"abc[abc|0][xabc|1]"},
      {s + "abc" + kHome + kEnd + "x\r", "abcx", U"abc[abc|0][abc|3]x"},
      {s + "abc\x01\x05x\r", "abcx", U"abc[abc|0][abc|3]x"},
      {s + "abc" + kHome + kDelete + "\r", "bc", U"abc[abc|0][bc|0]"},
      {s + "abc" + kDelete + "\r", "abc", U"abc"},
      {s + "abc" + kLeft + "\x7f\r", "ac", U"abc[abc|2][ac|1]"},
      {s + "ab" + kRight + kHome + kLeft + "\x7f\r", "ab", U"ab[ab|0]"},
      {s + "ab cd\x15\r", "", U"ab cd[|0]"},
      {s + "ab cd" + kLeft + kLeft + "\x15\r", "cd", U"ab cd[ab cd|4][ab cd|3][cd|0]"},
      {s + "ab cd  \x17\r", "ab ", U"ab cd  [ab |3]"},
      {s + "ab cd" + kLeft + "\x17\r", "ab d", U"ab cd[ab cd|4][ab d|3]"},
      {s + "\x17\x15x\r", "x", U"x"},
      {s + "ab\x1bx\r", "abx", U"abx"},  // a lone ESC does nothing
  };
  for (const Case& c : cases) {
    ScriptSource src(c.bytes);
    Keyboard k(src, true, true);
    const Typed t = type_line(k);
    EXPECT_TRUE(t.ok) << c.bytes;
    EXPECT_EQ(t.line, c.line) << c.bytes;
    EXPECT_EQ(t.shown, c.shown) << c.bytes;
  }
}

// Without editing (the keys typed at a terminal for a transcript) the same keys do what they
// always did: the cursor stays at the end.
TEST(TypedKeyboard, EditingKeysAreNoEditWithoutEditing) {
  const std::string s = "";
  for (const std::string& bytes : {s + "12" + kLeft + "9\x01\x15\r", s + "12" + kUp + "9\r"}) {
    ScriptSource src("1\r" + bytes);
    Keyboard k(src, true);
    type_line(k);
    EXPECT_EQ(type_line(k).line, "129") << bytes;
  }
}

// Up and Down walk the lines typed before, newest first, and come back to the line being
// typed; past either end the bell rings. Empty lines and repeats of the newest are not kept.
TEST(EditedKeyboard, HistoryOfTypedLines) {
  const std::string s = "";
  ScriptSource src(s + "1\r10\r\r10\r" + kUp + "\r" +    // "10" once more
                   kUp + kUp + "\r" +                    // "1"
                   "2" + kUp + kDown + "\r" +            // back at the draft "2"
                   kUp + kUp + kUp + kUp + kUp + "\r" +  // the oldest, then the bell
                   kDown + "\r");                        // the bell at the draft
  Keyboard k(src, true, true);
  for (int i = 0; i < 4; ++i) type_line(k);
  EXPECT_EQ(type_line(k).line, "10");
  EXPECT_EQ(type_line(k).line, "1");
  const Typed draft = type_line(k);
  EXPECT_EQ(draft.line, "2");
  EXPECT_EQ(draft.shown, U"2[1|1][2|1]");
  const Typed oldest = type_line(k);
  EXPECT_EQ(oldest.line, "1");  // newest first: 2, 1, 10, 1 (the first typed)
  EXPECT_EQ(oldest.refusals, 1);
  const Typed none = type_line(k);
  EXPECT_EQ(none.line, "");
  EXPECT_EQ(none.refusals, 1);
}

// The history keeps its newest entries when more lines come than it holds.
TEST(LineHistory, KeepsTheNewest) {
  LineHistory h;
  for (int i = 0; i < 100; ++i)
    h.add(std::u32string(1, static_cast<char32_t>(U'A' + i % 26)) +
          static_cast<char32_t>(U'0' + i / 26));
  EXPECT_EQ(h.size(), LineHistory::kEntries);
  EXPECT_EQ(h.entry(0), U"V3");                          // the 100th
  EXPECT_EQ(h.entry(LineHistory::kEntries - 1), U"K1");  // the 37th
}

// A full line refuses a character anywhere in it, and a recalled line is as long as it was.
TEST(EditedKeyboard, FullLineRefusesAnInsertAtTheCursor) {
  ScriptSource src(std::string(255, 'y') + kHome + "x" + kLeft + "\r");
  Keyboard k(src, true, true);
  const Typed t = type_line(k);
  EXPECT_EQ(t.line, std::string(255, 'y'));
  EXPECT_EQ(t.refusals, 1);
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
