// The reading of a data file's numbers from its bytes, without any file: the 100 (x, y) pairs
// x1, y1, x2, y2, ..., x100, y100 that scatterview plots.
//
// Numbers are separated by commas, blanks (a tab counts as a blank) and line ends (a carriage
// return, a line feed, or the pair CR LF as one). Blanks before a number are skipped; blanks
// after it, up to a following comma or line end, belong to that separator. An empty item (a
// comma or a line end where a number should start) reads as 0. Each item, however long, is
// converted like a typed number from its leading numeric part (its nearest float, as of all its
// digits); an item without one reads as 0. A UTF-8 byte-order mark that starts the file, as
// spreadsheet programs write one, is no part of it. A Ctrl-Z byte
// ends the file, and so does the byte limit below, so that any file (even an endless one) is
// read in bounded time and memory.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "viewer/plot/plot_types.h"

namespace scatterview {

inline constexpr int kPointCount = 100;

// Entries 1 to 100 are read from the file; entry 0 and entries 101 and 102 stay 0.
using PlotPointTable = std::array<viewer::PlotPoint, kPointCount + 3>;

// The file counts as ended after this many bytes.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The bytes of a data file, front to back.
class ByteInput {
 public:
  static constexpr long kFailed = -1;

  virtual ~ByteInput() = default;
  // Reads up to `size` bytes into `buffer`: the count read, 0 at the end, kFailed when the
  // system cannot read the file.
  virtual long read(char* buffer, std::size_t size) = 0;
};

enum class ReadOutcome {
  kOk,
  kPastEnd,      // the file ended where one of the 200 numbers should start
  kOverflow,     // a number beyond the single-precision range
  kReadFailure,  // the system could not read the file
};

// Reads x then y of entries 1 to 100 of `points`; nothing after the 200th number is read.
ReadOutcome read_points(ByteInput& input, PlotPointTable& points);

}  // namespace scatterview
