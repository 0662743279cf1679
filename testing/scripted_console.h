// A whole program run without a terminal, for tests: the keyboard reads a script of answer
// lines and keys (as a terminal would send them: "\x1b[C" is the right arrow), the transcript
// of the stream front end is kept in a string, tones go to a recording speaker, and the Screen
// can be inspected afterwards.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/stream_display.h"
#include "testing/recording_speaker.h"
#include "testing/script_source.h"
#include "testing/string_sink.h"

namespace console::testing {

class ScriptedConsole {
 public:
  explicit ScriptedConsole(std::string input);

  // Runs a program's main routine to its end; returns the exit status it ended with (1 and a
  // note when the script ran out at a prompt).
  int run(const std::function<void(Console&)>& program);

  Console& console() { return console_; }
  const std::string& transcript() const { return sink_.text; }
  const std::string& note() const { return note_; }
  platform::Screen& screen() { return screen_; }
  platform::RecordingSpeaker& speaker() { return speaker_; }

 private:
  platform::Screen screen_;
  platform::StringSink sink_;
  platform::StreamDisplay display_;
  platform::ScriptSource source_;
  platform::Keyboard keyboard_;
  platform::RecordingSpeaker speaker_;
  Console console_;
  std::string note_;
};

}  // namespace console::testing
