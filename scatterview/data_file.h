// The data file of scatterview on the system: opening it by the name as typed, the messages of
// the fatal ends, and the whole reading of steps open, pi, 200 numbers, close.
#pragma once

#include <string_view>

#include "console/console.h"
#include "scatterview/data_reader.h"
#include "scatterview/scatterview_state.h"

namespace scatterview {

enum class OpenOutcome {
  kOk,
  kBadName,       // empty, holding a NUL byte, or too long for the system
  kFileNotFound,  // no file of that name in an existing directory
  kPathNotFound,  // a directory in the name does not exist (or is no directory)
  kAccessError,   // refused for another reason: a directory, no permission to read, ...
};

// A data file open for reading; closed by close() or at the latest when it goes.
class DataFile : public ByteInput {
 public:
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile() override { close(); }

  // Opens the file named exactly `name` (no extension or directory added). Opening never
  // waits, also not for a FIFO without a writer.
  OpenOutcome open(std::string_view name);
  long read(char* buffer, std::size_t size) override;
  void close();

 private:
  int fd_ = -1;
};

// The texts of the fatal ends.
std::string_view failure_message(OpenOutcome outcome);
std::string_view failure_message(ReadOutcome outcome);

// Opens the file `name`, computes pi, reads entries 1 to 100 of PlotPoints and closes the
// file; any failure ends the program through console.fatal_error.
void read_data_file(console::Console& console, ScatterviewState& state, std::string_view name);

}  // namespace scatterview
