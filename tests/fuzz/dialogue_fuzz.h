// Shared by the whole-dialogue fuzz targets: one run of a program's main routine on a fuzzed
// script of answer lines and keys, ended by the end of the script, and the checks after it.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"

namespace fuzz {

// True when `text` holds a number format's mark of an infinite or NaN value ("%inf", "% nan",
// "%-inf", ...).
bool holds_non_finite_mark(std::string_view text);

// Runs `program` on `script` in a scratch folder (made once under $TMPDIR) that holds the file
// "d" with `data_file` when one is given; whatever the run leaves there (the plots that the
// viewer's key S saves) is removed after it. Aborts when the run ends with anything but an exit
// status of 0 or 1, or when a non-finite mark reached the transcript or the final screen. A
// script that itself holds "inf" or "nan" may echo it as a title, so its marks are not judged.
void run_dialogue(std::string_view script, void (*program)(console::Console&),
                  std::optional<std::string_view> data_file = std::nullopt);

}  // namespace fuzz
