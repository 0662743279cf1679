// The terminal front end: owns the terminal while a program runs. Raw mode, one write per
// frame holding only the cells that changed, the 80 x 25 size check, and the restore of the
// terminal on every way out (normal end, fatal end, end of input, signals, exceptions).
#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/key_source.h"
#include "platform/screen.h"

namespace platform {

class TerminalFrontEnd final : public Display, public KeySource {
 public:
  // Takes over the terminal on standard input and output; clears it.
  explicit TerminalFrontEnd(const Screen& screen);
  // Restores the terminal as it was found.
  ~TerminalFrontEnd() override;

  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // Display: present() writes the changed cells; finish() leaves the last screen visible and
  // puts the cursor below it.
  void present() override;
  void bell() override;
  void finish() override;

  // KeySource: the next byte typed; redraws on a resize or after a stop and continue while
  // it waits.
  int next(int timeout_ms) override;

  // Puts the terminal back as it was found; safe to call more than once.
  void restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
