#include "platform/input/key_decode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

TEST(DecodeEscape, KnownSequences) {
  struct Case {
    std::string bytes;
    std::string key;
    std::size_t used;
  };
  const Case cases[] = {
      {"\x1b[C", ext(77), 3}, {"\x1b[D", ext(75), 3},   {"\x1b[A", ext(72), 3},
      {"\x1b[B", ext(80), 3}, {"\x1bOC", ext(77), 3},   {"\x1b[H", ext(71), 3},
      {"\x1b[F", ext(79), 3}, {"\x1b[5~", ext(73), 4},  {"\x1b[6~", ext(81), 4},
      {"\x1bOP", ext(59), 3}, {"\x1b[21~", ext(68), 5}, {"\x1b[1;5C", ext(77), 6},
      {"\x1b[99~", "", 5},    {"\x1b[Z", "", 3},        {"\x1b[Cx", ext(77), 3},
  };
  for (const Case& c : cases) {
    const KeyMatch m = decode_escape(c.bytes);
    EXPECT_EQ(m.kind, KeyMatch::kKey) << c.bytes.substr(1);
    EXPECT_EQ(m.key, c.key) << c.bytes.substr(1);
    EXPECT_EQ(m.used, c.used) << c.bytes.substr(1);
  }
}

TEST(DecodeEscape, IncompleteAndLoneEscape) {
  for (std::string s : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1bO"})
    EXPECT_EQ(decode_escape(s).kind, KeyMatch::kNeedMore) << s.substr(1);
  for (std::string s : {"\x1bx", "\x1b\x1b", "a"})
    EXPECT_EQ(decode_escape(s).kind, KeyMatch::kNoMatch) << s.substr(1);
}

TEST(DecodeEscape, EndlessParametersEndTheSequence) {
  const KeyMatch m = decode_escape("\x1b[" + std::string(100, '1'));
  EXPECT_EQ(m.kind, KeyMatch::kKey);
  EXPECT_LE(m.used, 64u);
  const KeyMatch s = decode_escape("\x1b]11;" + std::string(1000, 'x'), true);
  EXPECT_EQ(s.kind, KeyMatch::kReply);
  EXPECT_LE(s.used, 256u);
}

// The replies to the front end's queries are told from keys, whole, and nothing after them is
// taken; the string replies only where a terminal may send them.
TEST(DecodeEscape, TerminalReplies) {
  const struct {
    std::string reply;
    std::string after;  // the next key, or part of it
  } cases[] = {
      {"\x1b[?63;1;2;4;6;9;15;16;17;18;21;22;28;29c", "\x1b[C"},  // Device Attributes, sixel
      {"\x1b[?1;2c", ""},                                         // a VT100
      {"\x1b[6;20;10t", "x"},                                     // the cell size
      {"\x1b]10;rgb:ffff/ffff/ffff\x07", "x"},                    // foreground, ended by BEL
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", "x"},                  // background, ended by ST
      {"\x1b_Gi=31;OK\x1b\\", "\x1b[D"},                          // kitty graphics
      {"\x1b_Gi=31;ENOENT:no such image\x1b\\", ""},
      {"\x1b]11;rgb:00", "\x1b[C"},  // broken off by the ESC of a key
  };
  for (const auto& c : cases) {
    const KeyMatch m = decode_escape(c.reply + c.after, true);
    EXPECT_EQ(m.kind, KeyMatch::kReply) << c.reply.substr(1);
    EXPECT_EQ(m.used, c.reply.size()) << c.reply.substr(1);
  }
  for (std::string s :
       {"\x1b]", "\x1b]1", "\x1b]11", "\x1b]11;rgb:0", "\x1b_", "\x1b_Gi=31;OK\x1b"})
    EXPECT_EQ(decode_escape(s, true).kind, KeyMatch::kNeedMore) << s.substr(1);
  // Other strings, and every string from a stream, are a lone ESC and what follows it.
  for (std::string s : {"\x1b]0;title\x07", "\x1b]2", "\x1b_X", "\x1bP1q"})
    EXPECT_EQ(decode_escape(s, true).kind, KeyMatch::kNoMatch) << s.substr(1);
  EXPECT_EQ(decode_escape("\x1b]11;rgb:0/0/0\x07", false).kind, KeyMatch::kNoMatch);
}

}  // namespace
}  // namespace platform
