/*
 * Feeds literal terminal replies to record_reply and checks which answers they set, pairing
 * well-formed replies with near misses that must leave the defaults alone. The last test first
 * cuts a joined stream with decode_escape, so that decoder and recorder agree on where each reply
 * ends.
 */
#include "platform/terminal/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_decode.h"

namespace platform {
namespace {

// Records the replies in order into one set of answers, so later ones add to earlier ones; an
// empty list gives the defaults.
TerminalAnswers after(std::initializer_list<std::string> replies) {
  TerminalAnswers a;
  for (const std::string& r : replies) record_reply(a, r);
  return a;
}

TEST(TerminalReplies, DeviceAttributesTellSixel) {
  const struct {
    std::string reply;
    bool sixel;
  } cases[] = {
      {"\x1b[?63;1;2;4;6;9;15;22c", true},  // xterm as a VT340
      {"\x1b[?62;4c", true},
      {"\x1b[?65;1;9c", false},  // xterm as a VT520
      {"\x1b[?1;2c", false},     // a VT100
      {"\x1b[?6c", false},
      {"\x1b[?4;1c", false},  // 4 as the class, not a feature
      {"\x1b[?62;44;14c", false},
  };
  for (const auto& c : cases) {
    const TerminalAnswers a = after({c.reply});
    // Dropping the first byte, ESC, keeps a failure message from sending a live sequence to the
    // terminal.
    EXPECT_TRUE(a.attributes) << c.reply.substr(1);
    EXPECT_EQ(a.sixel, c.sixel) << c.reply.substr(1);
  }
  EXPECT_FALSE(after({"\x1b[>1;10;0c"}).attributes);  // secondary attributes: not asked
}

TEST(TerminalReplies, KittyAnswersOnlyOurQueryWithOk) {
  EXPECT_TRUE(after({"\x1b_Gi=31;OK\x1b\\"}).kitty);
  EXPECT_TRUE(after({"\x1b_Gi=31,p=0;OK\x1b\\"}).kitty);
  EXPECT_FALSE(after({"\x1b_Gi=31;EINVAL:unsupported\x1b\\"}).kitty);
  // The key must be exactly 31: 310 shares its prefix but has no comma or end after it.
  EXPECT_FALSE(after({"\x1b_Gi=310;OK\x1b\\"}).kitty);
  EXPECT_FALSE(after({"\x1b_GOK\x1b\\"}).kitty);
}

TEST(TerminalReplies, ColoursInEveryPrecision) {
  // Each component is scaled by its own maximum and rounded: 8080 gives (32896 * 255 + 32767) /
  // 65535 = 128, and a single f gives 255. One reply ends in ST, the other in BEL.
  const TerminalAnswers a = after({"\x1b]10;rgb:0000/8080/ffff\x1b\\", "\x1b]11;rgb:f/80/fff\x07"});
  EXPECT_TRUE(a.foreground_known);
  EXPECT_TRUE(a.background_known);
  EXPECT_EQ(a.foreground, (Rgb{0, 128, 255}));
  EXPECT_EQ(a.background, (Rgb{255, 128, 255}));
  // Until told, and after a broken reply: white on black.
  for (const TerminalAnswers& b : {after({}), after({"\x1b]10;rgb:12/34\x07", "\x1b]11;#123456\x07",
                                                     "\x1b]11;rgb:g/0/0\x07"})}) {
    EXPECT_FALSE(b.foreground_known || b.background_known);
    EXPECT_EQ(b.foreground, (Rgb{255, 255, 255}));
    EXPECT_EQ(b.background, (Rgb{0, 0, 0}));
  }
}

TEST(TerminalReplies, CellSize) {
  const TerminalAnswers a = after({"\x1b[6;20;10t"});
  EXPECT_EQ(a.cell_width, 10);
  EXPECT_EQ(a.cell_height, 20);
  // In turn: a first number other than 6, a zero height, a missing width, and again a wrong first
  // number.
  for (const char* other : {"\x1b[4;500;800t", "\x1b[6;0;10t", "\x1b[6;20t", "\x1b[8;25;80t"}) {
    const TerminalAnswers b = after({other});
    EXPECT_EQ(b.cell_width, 0) << other + 1;
    EXPECT_EQ(b.cell_height, 0) << other + 1;
  }
}

// What the decoder takes as one reply is what these record: the queries' replies whole.
TEST(TerminalReplies, TheDecoderTakesEachReplyWhole) {
  const std::string replies =
      "\x1b_Gi=31;OK\x1b\\\x1b]10;rgb:ffff/ffff/ffff\x1b\\"
      "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[6;16;8t\x1b[?62;4c";
  TerminalAnswers a;
  std::string_view rest = replies;
  while (!rest.empty()) {
    const KeyMatch m = decode_escape(rest, true);
    // ASSERT, not EXPECT: a match of another kind ends the test before its length is used to
    // advance.
    ASSERT_EQ(m.kind, KeyMatch::kReply) << rest.substr(1);
    record_reply(a, rest.substr(0, m.used));
    rest.remove_prefix(m.used);
  }
  EXPECT_TRUE(a.kitty && a.sixel && a.attributes && a.foreground_known && a.background_known);
  EXPECT_EQ(a.cell_height, 16);
}

}  // namespace
}  // namespace platform
