#include "platform/input/keyboard.h"

#include "platform/input/key_decode.h"
#include "platform/screen/text.h"

namespace platform {

namespace {

constexpr int kEsc = 27;
constexpr int kCtrlA = 1;
constexpr int kCtrlD = 4;
constexpr int kCtrlE = 5;
constexpr int kCtrlU = 21;
constexpr int kCtrlW = 23;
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

bool Keyboard::read_line(std::string& line, LineEcho& echo, std::size_t keep) {
  line.clear();
  line_cut_ = false;
  escaped_ = false;
  return interactive_ ? read_edited_line(line, echo) : read_stream_line(line, echo, keep);
}

bool Keyboard::read_line_or_escape(std::string& line, LineEcho& echo, std::size_t keep) {
  escape_leaves_ = true;
  const bool read = read_line(line, echo, keep);
  escape_leaves_ = false;
  return read;
}

// A stream line runs to '\n' (a '\r' before it is dropped). Characters past the first `keep`
// are dropped; a last line without a line end still counts as a line.
bool Keyboard::read_stream_line(std::string& line, LineEcho& echo, std::size_t keep) {
  const bool whole = keep == kWholeLine;
  // Room for `keep` characters of up to four bytes each.
  const std::size_t byte_limit = whole ? kMaxStreamLine : 4 * keep;
  std::string& bytes = stream_bytes_;
  bytes.clear();
  int b;
  while ((b = next_byte(-1)) >= 0 && b != '\n') {
    if (bytes.size() < byte_limit) {
      bytes.push_back(static_cast<char>(b));
    } else if (b != '\r') {
      line_cut_ = whole;
    }
  }
  if (b < 0 && bytes.empty()) return false;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  if (escape_leaves_ && bytes == "\x1b") {
    escaped_ = true;
    return true;
  }
  std::size_t pos = 0;
  for (std::size_t count = 0; pos < bytes.size() && count < keep; ++count) {
    const char32_t c = next_code_point(bytes, pos);
    echo.insert(c);
    append_utf8(line, c);
  }
  return true;
}

// The line being typed, the line it was before Up first went back (the draft), and how many
// answers back the walk through the history stands (0: at the draft).
struct Keyboard::Edit {
  LineEditor line;
  LineEditor draft;
  std::size_t back = 0;
};

// Typed line: printable characters echo, Backspace deletes the character before the cursor,
// Enter ends the line, Ctrl-D on an empty line ends the input. Without editing the cursor
// stays at the end, and escape sequences and other control keys do nothing.
bool Keyboard::read_edited_line(std::string& line, LineEcho& echo) {
  Edit edit;
  LineEditor& typed = edit.line;
  for (;;) {
    const int b = next_byte(-1);
    if (b == KeySource::kEnd) {
      line = encode_utf8(typed.text());
      return false;
    }
    if (b == KeySource::kTimeout) continue;
    if (b == '\r' || b == '\n') break;
    if (b == kCtrlD) {
      if (typed.text().empty()) return false;
      continue;
    }
    if (b == kBackspace || b == kDelete) {
      const bool at_end = typed.at_end();
      if (!typed.delete_before()) continue;
      if (at_end) {
        echo.erase();
      } else {
        echo.show(typed.text(), typed.cursor());
      }
      continue;
    }
    if (b == kEsc) {
      const std::string key = escape_key(kSequenceWaitMs).key;
      if (escape_leaves_ && key == "\x1b") {
        escaped_ = true;
        return true;
      }
      if (editing_) edit_key(edit, key, echo);
      continue;
    }
    if (b < 0x20) {
      if (editing_) control_key(edit, b, echo);
      continue;
    }
    const std::string bytes = read_character(b);
    std::size_t pos = 0;
    const char32_t c = next_code_point(bytes, pos);
    const bool at_end = typed.at_end();
    if (!typed.insert(c)) {
      echo.refused();
    } else if (at_end) {
      echo.insert(c);
    } else {
      echo.show(typed.text(), typed.cursor());
    }
  }
  if (editing_) history_.add(typed.text());
  line = encode_utf8(typed.text());
  return true;
}

// The editing keys that come as escape sequences.
void Keyboard::edit_key(Edit& edit, std::string_view key, LineEcho& echo) {
  if (key.size() != 2 || key[0] != '\0') return;
  LineEditor& typed = edit.line;
  bool changed = false;
  switch (key[1]) {
    case scan::kLeft:
      changed = typed.left();
      break;
    case scan::kRight:
      changed = typed.right();
      break;
    case scan::kHome:
      changed = typed.home();
      break;
    case scan::kEnd:
      changed = typed.end();
      break;
    case scan::kDelete:
      changed = typed.delete_at_cursor();
      break;
    case scan::kUp:
      recall(edit, 1, echo);
      return;
    case scan::kDown:
      recall(edit, -1, echo);
      return;
    default:
      return;
  }
  if (changed) echo.show(typed.text(), typed.cursor());
}

// The editing keys that are control characters.
void Keyboard::control_key(Edit& edit, int byte, LineEcho& echo) {
  LineEditor& typed = edit.line;
  bool changed = false;
  switch (byte) {
    case kCtrlA:
      changed = typed.home();
      break;
    case kCtrlE:
      changed = typed.end();
      break;
    case kCtrlU:
      changed = typed.delete_to_start();
      break;
    case kCtrlW:
      changed = typed.delete_word_before();
      break;
    default:
      return;
  }
  if (changed) echo.show(typed.text(), typed.cursor());
}

// Up (step 1) goes one answer further back, Down (step -1) one nearer, to the draft at last;
// past either end the bell rings.
void Keyboard::recall(Edit& edit, int step, LineEcho& echo) {
  if (step > 0 ? edit.back >= history_.size() : edit.back == 0) {
    echo.refused();
    return;
  }
  if (edit.back == 0) edit.draft = edit.line;
  edit.back = step > 0 ? edit.back + 1 : edit.back - 1;
  if (edit.back == 0) {
    edit.line = edit.draft;
  } else {
    edit.line.assign(history_.entry(edit.back - 1));
  }
  echo.show(edit.line.text(), edit.line.cursor());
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
