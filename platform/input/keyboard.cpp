#include "platform/input/keyboard.h"

#include "platform/input/key_decode.h"
#include "platform/screen/text.h"

namespace platform {

namespace {

constexpr int kEsc = 27;
constexpr int kCtrlD = 4;
constexpr int kBackspace = 8;
constexpr int kDelete = 127;
constexpr int kPollWaitMs = 20;      // how long poll_key waits for a key at most
constexpr int kSequenceWaitMs = 30;  // how long a lone ESC waits for the rest of a sequence

}  // namespace

int Keyboard::next_byte(int timeout_ms) {
  if (!pending_.empty()) {
    const int b = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return b;
  }
  return source_.next(timeout_ms);
}

// A byte read ahead goes back in front of the bytes still pending.
void Keyboard::push_back(int byte) {
  pending_.insert(pending_.begin(), static_cast<char>(byte));
}

// The bytes of the character that `lead` starts: the UTF-8 continuation bytes that follow it
// (a byte that cannot continue it is left for later).
std::string Keyboard::read_character(int lead) {
  std::string bytes(1, static_cast<char>(lead));
  const int length = utf8_sequence_length(static_cast<unsigned char>(lead));
  for (int i = 1; i < length; ++i) {
    const int more = next_byte(kSequenceWaitMs);
    if (more < 0) break;
    if ((more & 0xC0) != 0x80) {
      push_back(more);
      break;
    }
    bytes.push_back(static_cast<char>(more));
  }
  return bytes;
}

bool Keyboard::read_line(std::string& line, LineEcho& echo) {
  line.clear();
  return interactive_ ? read_edited_line(line, echo) : read_stream_line(line, echo);
}

// A stream line runs to '\n' (a '\r' before it is dropped). Characters past the 255th are
// dropped; a last line without a line end still counts as a line.
bool Keyboard::read_stream_line(std::string& line, LineEcho& echo) {
  std::string bytes;
  int b;
  while ((b = next_byte(-1)) >= 0 && b != '\n') {
    if (bytes.size() < 4 * kMaxLine) bytes.push_back(static_cast<char>(b));
  }
  if (b < 0 && bytes.empty()) return false;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  std::u32string chars = decode_utf8(bytes);
  if (chars.size() > kMaxLine) chars.resize(kMaxLine);
  for (char32_t c : chars) echo.insert(c);
  line = encode_utf8(chars);
  return true;
}

// Typed line: printable characters echo, Backspace deletes the last one, Enter ends the line,
// Ctrl-D on an empty line ends the input; escape sequences and other control keys do nothing.
bool Keyboard::read_edited_line(std::string& line, LineEcho& echo) {
  std::u32string chars;
  for (;;) {
    const int b = next_byte(-1);
    if (b == KeySource::kEnd) {
      line = encode_utf8(chars);
      return false;
    }
    if (b == KeySource::kTimeout) continue;
    if (b == '\r' || b == '\n') break;
    if (b == kCtrlD) {
      if (chars.empty()) return false;
      continue;
    }
    if (b == kBackspace || b == kDelete) {
      if (!chars.empty()) {
        chars.pop_back();
        echo.erase();
      }
      continue;
    }
    if (b == kEsc) {
      skip_sequence();
      continue;
    }
    if (b < 0x20) continue;
    const std::string bytes = read_character(b);
    std::size_t pos = 0;
    const char32_t c = next_code_point(bytes, pos);
    if (chars.size() >= kMaxLine) {
      echo.refused();
      continue;
    }
    chars.push_back(c);
    echo.insert(c);
  }
  line = encode_utf8(chars);
  return true;
}

// After an ESC in a typed line: the rest of an escape sequence is dropped; anything else is
// typed as usual.
void Keyboard::skip_sequence() {
  escape_key(kSequenceWaitMs);
}

// Tells a lone ESC from the start of a sequence: a lone ESC gives "\x1b" (the bytes read after
// it are given out again), a known sequence its key ("" when it stands for no PC key), and a
// reply of the terminal "" with `reply` set, after the reply has gone back to the key source.
Keyboard::EscapeKey Keyboard::escape_key(int wait_ms) {
  std::string seq(1, static_cast<char>(kEsc));
  for (;;) {
    const KeyMatch match = decode_escape(seq, interactive_);
    if (match.kind == KeyMatch::kKey || match.kind == KeyMatch::kReply) {
      pending_.insert(0, seq.substr(match.used));
      const bool reply = match.kind == KeyMatch::kReply;
      if (reply) source_.reply(std::string_view(seq).substr(0, match.used));
      return {match.key, reply};
    }
    if (match.kind == KeyMatch::kNoMatch) break;
    const int b = next_byte(wait_ms);
    if (b < 0) break;
    seq.push_back(static_cast<char>(b));
  }
  pending_.insert(0, seq.substr(1));
  return {"\x1b", false};
}

std::string Keyboard::poll_key() {
  const int b = next_byte(interactive_ ? kPollWaitMs : -1);
  if (b == KeySource::kTimeout) return "";
  if (b == KeySource::kEnd) return "\x1b";
  if (b == kEsc) return escape_key(interactive_ ? kSequenceWaitMs : -1).key;
  // A character beyond ASCII is one ordinary key: its further bytes are taken with it.
  read_character(b);
  return std::string(1, static_cast<char>(b));
}

bool Keyboard::wait_key() {
  for (;;) {
    const int b = next_byte(-1);
    if (b == KeySource::kEnd) return false;
    if (b == KeySource::kTimeout) continue;
    // A reply of the terminal is no key.
    if (b == kEsc && escape_key(interactive_ ? kSequenceWaitMs : 0).reply) continue;
    return true;
  }
}

}  // namespace platform
