/*
 * Runs a program on scripted keys and turns its ProgramExit into a status and a note.
 */
#include "testing/scripted_console.h"

namespace console::testing {

ScriptedConsole::ScriptedConsole(std::string input)
    : display_(screen_, sink_),
      source_(std::move(input)),
      keyboard_(source_, false),
      console_(screen_, display_, keyboard_, speaker_) {}

int ScriptedConsole::run(const std::function<void(Console&)>& program) {
  int status = 0;
  try {
    program(console_);
  } catch (const ProgramExit& exit) {
    status = exit.status;
    note_ = exit.note;
  }
  // Reached after a plain return and after ProgramExit alike.
  display_.finish();
  return status;
}

}  // namespace console::testing
