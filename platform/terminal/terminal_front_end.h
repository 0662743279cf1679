// The terminal front end: owns the terminal while a program runs. Raw mode, one write per
// frame holding only what changed, the 80 x 25 size check, and the restore of the terminal on
// every way out (normal end, fatal end, end of input, signals, exceptions). A program that
// shows the graphics screen asks the terminal at start-up what it can show, and gets mode 2
// in true pixels (kitty or sixel images) where it can, else as braille or ASCII characters.
#pragma once

#include <memory>
#include <string_view>

#include "platform/input/key_source.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"

namespace platform {

class TerminalFrontEnd final : public FrontEnd, public KeySource {
 public:
  // Takes over the terminal that `in_fd` reads and `out_fd` writes (standard input and output
  // for a program; one pty for both in a test); clears it. `asks_for_graphics`: the program
  // shows the graphics screen, so the terminal is asked once, at once and without waiting,
  // whether it shows kitty or sixel images, its colours and its cell size.
  TerminalFrontEnd(const Screen& screen, int in_fd, int out_fd, bool asks_for_graphics = false);
  // Restores the terminal as it was found.
  ~TerminalFrontEnd() override;

  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // FrontEnd: present() writes what changed; finish() leaves the last screen visible, as text,
  // and puts the cursor below it.
  void present() override;
  void bell() override;
  void finish() override;
  // The cell size from the window's size in pixels, else from the terminal's reply to the size
  // query, else 8 x 16.
  CellShape cell_shape() const override;

  // KeySource: the next byte typed; redraws on a resize or after a stop and continue while
  // it waits. reply(): a reply of the terminal to the start-up queries, recorded.
  int next(int timeout_ms) override;
  void reply(std::string_view bytes) override;

  // Puts the terminal back as it was found; safe to call more than once.
  void restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
