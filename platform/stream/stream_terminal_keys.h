// The stream front end's keys when they are typed at the terminal on standard input while the
// output goes elsewhere (a pipe, a file):
// the terminal in raw mode, so that it echoes nothing and gives every key at once, and the keys
// read through an FdSource. The notes of the signal handlers are taken and dropped (there is no
// screen to repaint), but for the keys kept across a stop, which are read next. The terminal is
// given back when this goes, and on every way out that the handlers of TerminalMode cover.
#pragma once

#include "platform/input/fd_source.h"
#include "platform/input/key_source.h"
#include "platform/terminal/terminal_mode.h"

namespace platform {

class StreamTerminalKeys final : public KeySource, private WakeListener {
 public:
  StreamTerminalKeys();
  StreamTerminalKeys(const StreamTerminalKeys&) = delete;
  StreamTerminalKeys& operator=(const StreamTerminalKeys&) = delete;

  // Whether the terminal is in raw mode, so that keys come one by one.
  bool raw() const { return mode_.raw(); }
  int next(int timeout_ms) override { return input_.next(timeout_ms); }

 private:
  void woken() override { input_.supply(mode_.take_wakeups().kept_keys()); }

  TerminalMode mode_;
  FdSource input_;
};

}  // namespace platform
