// The main routine shared by the three programs: no arguments are taken; a terminal on
// standard input and output gets the terminal front end, anything else the stream front end.
#pragma once

namespace console {

class Console;

// Runs `program` and returns the exit status: 0 after an orderly end, 1 after a fatal error
// or the end of input at a prompt, 2 for a command-line argument (with a usage line).
int program_main(int argc, char** argv, const char* name, void (*program)(Console&));

}  // namespace console
