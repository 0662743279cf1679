// The keyboard: line input with echo and editing, and key polling for the viewer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/input/key_source.h"
#include "platform/input/line_editor.h"
#include "platform/input/line_history.h"

namespace platform {

// Receives the effects of typing on a line: the console draws them on the screen.
class LineEcho {
 public:
  virtual ~LineEcho() = default;
  virtual void insert(char32_t c) = 0;  // a character was added at the end of the line
  virtual void erase() = 0;             // the last character was deleted
  virtual void refused() = 0;           // a key was dropped (the line is full)
  // Any other change of an edited line: the line is now `line`, the cursor before its
  // character `cursor` (at its end when cursor == line.size()).
  virtual void show(std::u32string_view line, std::size_t cursor) = 0;
};

class Keyboard {
 public:
  static constexpr int kMaxLine = 255;  // characters a typed line holds
  // For read_line: every character of a line read from a stream is kept.
  static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);
  // The most bytes of a line from a stream that are kept whole; the rest is read and dropped.
  static constexpr std::size_t kMaxStreamLine = std::size_t{1} << 20;

  // interactive: bytes come from a terminal in raw mode, typed one by one (Backspace edits,
  // Ctrl-D on an empty line ends the input, a lone ESC is told from a sequence by a short
  // wait). Otherwise lines and keys are read from a stream as they stand. editing (only with
  // interactive): the cursor moves in the line (Left, Right, Home, End, Ctrl-A, Ctrl-E),
  // Delete, Ctrl-U and Ctrl-W erase, characters insert at the cursor, and Up and Down bring
  // back the lines typed before.
  Keyboard(KeySource& source, bool interactive, bool editing = false)
      : source_(source), interactive_(interactive), editing_(interactive && editing) {}

  // Reads one line, UTF-8, without its line end, echoing it as it is typed. False when the
  // input ended before a line end (what was typed is then in `line`). A line from a stream
  // keeps its first `keep` characters (kWholeLine: all, up to kMaxStreamLine bytes); the rest
  // of it is read and dropped. A typed line holds at most kMaxLine characters.
  bool read_line(std::string& line, LineEcho& echo, std::size_t keep = kMaxLine);
  // Whether the last line read with kWholeLine was longer than kMaxStreamLine bytes.
  bool line_cut() const { return line_cut_; }
  // The same, where a lone ESC leaves the question: typed, it ends the reading at once, and
  // from a stream a line that is ESC alone does; nothing of it is echoed, `line` is empty and
  // escaped() is true. Elsewhere ESC is no character of a line.
  bool read_line_or_escape(std::string& line, LineEcho& echo, std::size_t keep = kMaxLine);
  // Whether the last line read ended by ESC.
  bool escaped() const { return escaped_; }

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
  bool read_stream_line(std::string& line, LineEcho& echo, std::size_t keep);
  bool read_edited_line(std::string& line, LineEcho& echo);
  struct Edit;
  void edit_key(Edit& edit, std::string_view key, LineEcho& echo);
  void control_key(Edit& edit, int byte, LineEcho& echo);
  void recall(Edit& edit, int step, LineEcho& echo);
  struct EscapeKey {
    std::string key;
    bool reply;
  };
  EscapeKey escape_key(int wait_ms);

  KeySource& source_;
  bool interactive_;
  bool editing_;
  bool line_cut_ = false;
  bool escape_leaves_ = false;  // ESC ends the line being read
  bool escaped_ = false;
  // Bytes read ahead while telling a lone ESC from a sequence, given out again first.
  std::string pending_;
  // The bytes of the stream line being read; its room is kept from line to line.
  std::string stream_bytes_;
  // The lines typed in this run, for Up and Down.
  LineHistory history_;
};

}  // namespace platform
