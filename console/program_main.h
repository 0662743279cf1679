// The main routine shared by the three programs. The programs take no options that change what
// they do: --help and --version answer and end, any other argument is refused. A terminal on
// standard input and output gets the terminal front end, anything else the stream front end.
#pragma once

namespace console {

class Console;

// What a program tells the main routine about itself.
struct ProgramInfo {
  const char* name;     // the command's name
  const char* purpose;  // one sentence for --help: what the program does
  bool plots;           // shows the graphics screen
  void (*program)(Console&);
};

// Runs the program and returns the exit status: 0 after an orderly end (and after --help or
// --version), 1 after a fatal error or the end of input at a prompt, 2 for any other argument
// (with the usage line on standard error).
int program_main(int argc, char** argv, const ProgramInfo& info);

}  // namespace console
