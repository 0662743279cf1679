// The keyboard: line input with echo and editing, and key polling for the viewer.
#pragma once

#include <string>

#include "platform/input/key_source.h"

namespace platform {

// Receives the effects of typing on a line: the console draws them on the screen.
class LineEcho {
 public:
  virtual ~LineEcho() = default;
  virtual void insert(char32_t c) = 0;  // a character was added at the end of the line
  virtual void erase() = 0;             // the last character was deleted
  virtual void refused() = 0;           // a key was dropped (the line is full)
};

class Keyboard {
 public:
  static constexpr int kMaxLine = 255;  // characters a line holds

  // interactive: bytes come from a terminal in raw mode, typed one by one (Backspace edits,
  // Ctrl-D on an empty line ends the input, a lone ESC is told from a sequence by a short
  // wait). Otherwise lines and keys are read from a stream as they stand.
  Keyboard(KeySource& source, bool interactive) : source_(source), interactive_(interactive) {}

  // Reads one line, UTF-8, without its line end, echoing it as it is typed. False when the
  // input ended before a line end (what was typed is then in `line`).
  bool read_line(std::string& line, LineEcho& echo);

  // "" when no key waits, one character for an ordinary key (ESC is 27), or character 0 and
  // the scan code for an extended key. Interactive: waits at most about 20 ms for a key. From
  // a stream: waits for the next key, and the end of input reads as ESC.
  std::string poll_key();

  // Waits for any key; false when the input has ended.
  bool wait_key();

  bool interactive() const { return interactive_; }

 private:
  int next_byte(int timeout_ms);
  void push_back(int byte);
  std::string read_character(int lead);
  bool read_stream_line(std::string& line, LineEcho& echo);
  bool read_edited_line(std::string& line, LineEcho& echo);
  struct EscapeKey {
    std::string key;
    bool reply;
  };
  EscapeKey escape_key(int wait_ms);
  void skip_sequence();

  KeySource& source_;
  bool interactive_;
  // Bytes read ahead while telling a lone ESC from a sequence, given out again first.
  std::string pending_;
};

}  // namespace platform
