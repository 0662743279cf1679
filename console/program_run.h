// One run of a program on a console made of a front end's parts: a keyboard over the front
// end's key source, and the console over the screen, the display, that keyboard and a speaker.
// The terminal front end, the stream front end and the tests' scripted console are all wired
// this way.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "platform/input/key_source.h"
#include "platform/input/keyboard.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"

namespace console {

struct RunOutcome {
  int status = 0;
  std::string note;     // for standard error; empty after an orderly or fatal end
  std::string message;  // the message of a fatal end
};

class ProgramRun {
 public:
  // interactive: the keys come from a terminal in raw mode, typed one by one. line_editing:
  // the display shows a typed line as it is edited, so the editing keys act (Keyboard).
  ProgramRun(platform::Screen& screen, platform::FrontEnd& display, platform::KeySource& keys,
             bool interactive, platform::Speaker& speaker, bool line_editing = false)
      : display_(display),
        keyboard_(keys, interactive, line_editing),
        console_(screen, display, keyboard_, speaker) {}

  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  Console& console() { return console_; }

  // Runs `program` to its end and finishes the display. Every way out becomes an outcome: the
  // status of end_program, of a fatal end or of the end of input, and status 1 with a note for
  // an exception that escaped.
  RunOutcome run(const std::function<void(Console&)>& program);

 private:
  platform::FrontEnd& display_;
  platform::Keyboard keyboard_;
  Console console_;
};

}  // namespace console
