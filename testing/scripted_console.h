// A whole program run without a terminal, for tests: the keyboard reads a script of answer
// lines and keys (as a terminal would send them: "\x1b[C" is the right arrow), the transcript
// of the stream front end is kept in a string, tones go to a recording speaker, and the Screen
// can be inspected afterwards.
#pragma once

#include <functional>
#include <string>

#include "console/console.h"
#include "console/program_run.h"
#include "platform/screen/screen.h"
#include "platform/stream/stream_front_end.h"
#include "testing/recording_speaker.h"
#include "testing/script_source.h"
#include "testing/string_sink.h"

namespace console::testing {

class ScriptedConsole {
 public:
  explicit ScriptedConsole(std::string input)
      : display_(screen_, sink_),
        source_(std::move(input)),
        run_(screen_, display_, source_, false, speaker_) {}

  // Runs a program's main routine to its end; returns the exit status it ended with (1 and a
  // note when the script ran out at a prompt).
  int run(const std::function<void(Console&)>& program) {
    const RunOutcome outcome = run_.run(program);
    note_ = outcome.note;
    return outcome.status;
  }

  Console& console() { return run_.console(); }
  const std::string& transcript() const { return sink_.text; }
  const std::string& note() const { return note_; }
  platform::Screen& screen() { return screen_; }
  platform::RecordingSpeaker& speaker() { return speaker_; }

 private:
  platform::Screen screen_;
  platform::StringSink sink_;
  platform::StreamFrontEnd display_;
  platform::ScriptSource source_;
  platform::RecordingSpeaker speaker_;
  ProgramRun run_;
  std::string note_;
};

}  // namespace console::testing
