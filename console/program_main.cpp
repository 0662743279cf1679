#include "console/program_main.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "console/program_run.h"
#include "platform/input/fd_source.h"
#include "platform/screen/screen.h"
#include "platform/sound/alsa_device.h"
#include "platform/sound/speaker.h"
#include "platform/stream/stream_front_end.h"
#include "platform/stream/stream_terminal_keys.h"
#include "platform/terminal/terminal_front_end.h"

namespace console {

namespace {

RunOutcome run_in_terminal(platform::Screen& screen, const ProgramInfo& info) {
  platform::TerminalFrontEnd front(screen, STDIN_FILENO, STDOUT_FILENO, info.plots);
  platform::BellSpeaker bell(front);
  platform::AlsaSpeaker speaker(bell);  // real tones; the bell when no sound device opens
  ProgramRun run(screen, front, front, true, speaker, true);
  return run.run(info.program);
}

// The stream front end. When the keys come from a terminal (say `stabcheck | tee log`), it is
// read as the terminal front end reads it, raw, and the transcript is the only echo.
RunOutcome run_in_stream(platform::Screen& screen, void (*program)(Console&)) {
  // A reader that goes away must not kill the program by a signal: the write fails instead,
  // and the program ends with status 1.
  signal(SIGPIPE, SIG_IGN);
  platform::FdSink sink(STDOUT_FILENO);
  platform::StreamFrontEnd display(screen, sink);
  platform::SilentSpeaker speaker;
  if (isatty(STDIN_FILENO)) {
    platform::StreamTerminalKeys keys;
    ProgramRun run(screen, display, keys, keys.raw(), speaker);
    return run.run(program);
  }
  platform::FdSource source(STDIN_FILENO);
  ProgramRun run(screen, display, source, false, speaker);
  return run.run(program);
}

// The usage line, also the first line of --help.
void print_usage_line(std::FILE* out, const char* name) {
  std::fprintf(out, "usage: %s [--help | --version]\n", name);
}

void print_help(const ProgramInfo& info) {
  print_usage_line(stdout, info.name);
  std::printf(
      "\n%s\n\n"
      "It takes no options: it asks its questions as it runs, one answer line each.\n"
      "Driven from a script (standard input or output not a terminal), it reads each answer\n"
      "line from standard input and writes the dialogue to standard output as a plain\n"
      "transcript, without escape sequences:\n"
      "    %s < answers.txt > transcript.txt\n\n"
      "Exit status: 0 after an orderly end, 1 after a fatal error or when the input ends at\n"
      "a prompt, 2 for a command-line argument other than --help and --version, 130 after\n"
      "Ctrl-C.\n\n"
      "The manual page: man %s once installed; in the source tree: man -l man/%s.1\n",
      info.purpose, info.name, info.name, info.name);
}

}  // namespace

int program_main(int argc, char** argv, const ProgramInfo& info) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_help(info);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", info.name, TOOLKIT_VERSION);
    return 0;
  }
  if (argc > 1) {
    print_usage_line(stderr, info.name);
    return 2;
  }
  platform::Screen screen;
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  const RunOutcome outcome =
      terminal ? run_in_terminal(screen, info) : run_in_stream(screen, info.program);
  // The terminal shows a fatal message on its screen; a transcript may not be seen at all.
  if (!terminal && !outcome.message.empty())
    std::fprintf(stderr, "%s: %s\n", info.name, outcome.message.c_str());
  if (!outcome.note.empty()) std::fprintf(stderr, "%s: %s\n", info.name, outcome.note.c_str());
  return outcome.status;
}

}  // namespace console
