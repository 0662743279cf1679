/*
 * Runs a program on the console and turns a normal return or a caught exception into a RunOutcome,
 * finishing the display after either.
 */
#include "console/program_run.h"

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/stream/stream_front_end.h"

namespace console {

RunOutcome ProgramRun::run(const std::function<void(Console&)>& program) {
  RunOutcome outcome;
  try {
    program(console_);
  } catch (const ProgramExit& exit) {
    outcome = {exit.status, exit.note, exit.message};
  } catch (const platform::WriteFailed& failed) {
    // Nobody is left to read a message about a closed pipe.
    const bool pipe_gone = failed.error == EPIPE;
    // The empty note keeps program_main silent about a closed pipe, while the status is still 1.
    outcome = {1, pipe_gone ? "" : std::string("write error: ") + std::strerror(failed.error), ""};
  } catch (const std::exception& e) {
    outcome = {1, std::string("internal error: ") + e.what(), ""};
  }
  display_.finish();
  return outcome;
}

}  // namespace console
