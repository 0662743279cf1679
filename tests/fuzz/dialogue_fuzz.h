// Shared by the whole-dialogue fuzz targets: one run of a program's main routine on a fuzzed
// script of answer lines and keys, ended by the end of the script, and the checks after it.
#pragma once

#include <string_view>

#include "console/console.h"

namespace fuzz {

// True when `text` holds a number format's mark of an infinite or NaN value ("%inf", "% nan",
// "%-inf", ...).
bool holds_non_finite_mark(std::string_view text);

// Runs `program` on `script`; aborts when the run ends with anything but an exit status of 0
// or 1, or when a non-finite mark reached the transcript or the final screen. A script that
// itself holds "inf" or "nan" may echo it as a title, so its marks are not judged.
void run_dialogue(std::string_view script, void (*program)(console::Console&));

}  // namespace fuzz
