// The stream front end: used when standard input or output is not a terminal. It writes the
// transcript of what is printed, line by line, and never an escape sequence.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"

namespace platform {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Thrown by FdSink when its output cannot be written: the errno of the failed write (EPIPE when
// the reader has gone).
struct WriteFailed {
  int error;
};

// Writes to a file descriptor, every byte (see write_all). The first write that fails throws
// WriteFailed, so that the program ends; every write after it is dropped.
class FdSink : public TextSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
  bool failed_ = false;
};

// Print items appear as printed: a newline writes '\n', zone blanks are blanks, a staying item
// writes nothing more. A character taken back from a typed answer is rubbed out with "\b \b".
// locate writes '\n' only when the current line holds text; clearing and mode changes write
// nothing. When the viewer's picture is ready, the 25 rows of the screen as a terminal shows them
// are written once. Control characters are made visible.
class StreamFrontEnd : public FrontEnd {
 public:
  StreamFrontEnd(const Screen& screen, TextSink& sink) : screen_(screen), sink_(sink) {}

  void text(std::u32string_view s) override;
  void newline() override;
  void erased() override;
  void located(int row, int col) override;
  void picture_ready() override;
  void present() override;
  void finish() override;

 private:
  void end_line();

  const Screen& screen_;
  TextSink& sink_;
  std::string line_;        // the current output line, not yet written
  bool line_open_ = false;  // the current line holds text
};

}  // namespace platform
