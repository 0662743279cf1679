// Key polling for the viewer's loops: a read of the pending key that returns at once.
#pragma once

#include <string>

#include "console/console.h"

namespace viewer {

// Shows the screen, then returns the pending key: "" when none is waiting, one character for
// an ordinary key (ESC is 27), or character 0 and the scan code for an extended key.
std::string poll_key(console::Console& console);

}  // namespace viewer
