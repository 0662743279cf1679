/*
 * Checks decode_escape on complete, incomplete, foreign and overlong input. Complete sequences are
 * compared by kind, key and length, the others by kind, and the overlong one also by a bound on
 * its length.
 */
#include "platform/key_decode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Takes a plain number, so the expected codes do not depend on the scan constants under test.
std::string ext(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

TEST(DecodeEscape, KnownSequences) {
  struct Case {
    std::string bytes;
    std::string key;
    std::size_t used;
  };
  // The last case has a byte after the sequence, which must not be counted in used.
  const Case cases[] = {
      {"\x1b[C", ext(77), 3}, {"\x1b[D", ext(75), 3},   {"\x1b[A", ext(72), 3},
      {"\x1b[B", ext(80), 3}, {"\x1bOC", ext(77), 3},   {"\x1b[H", ext(71), 3},
      {"\x1b[F", ext(79), 3}, {"\x1b[5~", ext(73), 4},  {"\x1b[6~", ext(81), 4},
      {"\x1bOP", ext(59), 3}, {"\x1b[21~", ext(68), 5}, {"\x1b[1;5C", ext(77), 6},
      {"\x1b[99~", "", 5},    {"\x1b[Z", "", 3},        {"\x1b[Cx", ext(77), 3},
  };
  for (const Case& c : cases) {
    const KeyMatch m = decode_escape(c.bytes);
    // The message leaves out the ESC at the front, which a terminal might act on.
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
  // These 102 bytes have no final byte, so without a limit the decoder would ask for more forever.
  const KeyMatch m = decode_escape("\x1b[" + std::string(100, '1'));
  EXPECT_EQ(m.kind, KeyMatch::kKey);
  EXPECT_LE(m.used, 16u);
}

}  // namespace
}  // namespace platform
