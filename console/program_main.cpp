#include "console/program_main.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "console/program_run.h"
#include "platform/alsa_device.h"
#include "platform/fd_io.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/stream_display.h"
#include "platform/terminal.h"

namespace console {

namespace {

RunOutcome run_in_terminal(platform::Screen& screen, void (*program)(Console&)) {
  platform::TerminalFrontEnd front(screen);
  platform::BellSpeaker bell(front);
  platform::AlsaSpeaker speaker(bell);  // real tones; the bell when no sound device opens
  ProgramRun run(screen, front, front, true, speaker);
  return run.run(program);
}

RunOutcome run_in_stream(platform::Screen& screen, void (*program)(Console&)) {
  // A reader that goes away must not kill the program; its writes are then dropped.
  signal(SIGPIPE, SIG_IGN);
  platform::FdSink sink(STDOUT_FILENO);
  platform::StreamDisplay display(screen, sink);
  platform::FdSource source(STDIN_FILENO);
  platform::SilentSpeaker speaker;
  ProgramRun run(screen, display, source, false, speaker);
  return run.run(program);
}

}  // namespace

int program_main(int argc, char** argv, const char* name, void (*program)(Console&)) {
  (void)argv;
  if (argc > 1) {
    std::fprintf(stderr, "usage: %s (no arguments: it asks its questions as it runs)\n", name);
    return 2;
  }
  platform::Screen screen;
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  const RunOutcome outcome =
      terminal ? run_in_terminal(screen, program) : run_in_stream(screen, program);
  if (!outcome.note.empty()) std::fprintf(stderr, "%s: %s\n", name, outcome.note.c_str());
  return outcome.status;
}

}  // namespace console
