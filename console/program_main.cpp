#include "console/program_main.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/console.h"
#include "platform/alsa_speaker.h"
#include "platform/fd_source.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/stream_display.h"
#include "platform/terminal.h"

namespace console {

namespace {

struct Outcome {
  int status = 0;
  std::string note;
};

// Runs the program to its end; every way out becomes an exit status, so that the caller's
// front end is always torn down in order.
Outcome run(Console& console, void (*program)(Console&)) {
  try {
    program(console);
    return {0, ""};
  } catch (const ProgramExit& exit) {
    return {exit.status, exit.note};
  } catch (const std::exception& e) {
    return {1, std::string("internal error: ") + e.what()};
  }
}

Outcome run_in_terminal(platform::Screen& screen, void (*program)(Console&)) {
  platform::TerminalFrontEnd front(screen);
  platform::Keyboard keyboard(front, true);
  platform::BellSpeaker bell(front);
  platform::AlsaSpeaker speaker(bell);  // real tones; the bell when no sound device opens
  Console console(screen, front, keyboard, speaker);
  Outcome outcome = run(console, program);
  front.finish();
  return outcome;
}

Outcome run_in_stream(platform::Screen& screen, void (*program)(Console&)) {
  // A reader that goes away must not kill the program; its writes are then dropped.
  signal(SIGPIPE, SIG_IGN);
  platform::FdSink sink(STDOUT_FILENO);
  platform::StreamDisplay display(screen, sink);
  platform::FdSource source(STDIN_FILENO);
  platform::Keyboard keyboard(source, false);
  platform::SilentSpeaker speaker;
  Console console(screen, display, keyboard, speaker);
  Outcome outcome = run(console, program);
  display.finish();
  return outcome;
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
  const Outcome outcome =
      terminal ? run_in_terminal(screen, program) : run_in_stream(screen, program);
  if (!outcome.note.empty()) std::fprintf(stderr, "%s: %s\n", name, outcome.note.c_str());
  return outcome.status;
}

}  // namespace console
