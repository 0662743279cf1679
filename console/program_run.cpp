#include "console/program_run.h"

#include <exception>

namespace console {

RunOutcome ProgramRun::run(const std::function<void(Console&)>& program) {
  RunOutcome outcome;
  try {
    program(console_);
  } catch (const ProgramExit& exit) {
    outcome = {exit.status, exit.note, exit.message};
  } catch (const std::exception& e) {
    outcome = {1, std::string("internal error: ") + e.what(), ""};
  }
  display_.finish();
  return outcome;
}

}  // namespace console
