// Files written whole under names that do not exist yet, in the current folder: every file of a
// set is first written to a temporary file (unnamed where the system can, else a hidden name),
// synced, and only then linked under its name, which never replaces a file (link or
// RENAME_NOREPLACE, never a plain rename). Either every file of the set appears, whole, or
// none does; no temporary file is left on any way out, also not when a signal to end the
// program comes in the middle: those signals wait until the set is done.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace platform {

// One file of a set: its name's ending, and its bytes.
class FileContent {
 public:
  virtual ~FileContent() = default;
  virtual std::string_view extension() const = 0;  // ".png"
  // Writes the whole content to `fd`: 0, or the errno of the failure.
  virtual int write_to(int fd) const = 0;
};

// A name for a set: STEM, or STEM-N for N from 2 on.
struct FileStem {
  static constexpr std::size_t kMaxLength = 80;
  std::array<char, kMaxLength> text{};
  std::size_t length = 0;

  std::string_view view() const { return {text.data(), length}; }
};

// The highest N tried for STEM-N.
inline constexpr int kMaxFileNumber = 9999;

// How the temporary files are made: unnamed (O_TMPFILE, linked through /proc/self/fd) where the
// file system allows it, else named; kNamed makes them named always.
enum class TemporaryFiles { kUnnamedWhereItCan, kNamed };

struct Published {
  int error = 0;   // 0, or the errno of the failure (EEXIST: no free name up to kMaxFileNumber)
  int number = 0;  // the N of the name used: 1 for STEM itself
  FileStem name;   // the name used, STEM or STEM-N, without an extension
};

// Writes `files` and publishes them as NAME + extension for the first NAME, from STEM-first_number
// on (1: STEM itself), under which none of them exists.
Published publish_new_files(std::string_view stem, std::span<const FileContent* const> files,
                            int first_number = 1,
                            TemporaryFiles temporaries = TemporaryFiles::kUnnamedWhereItCan);

}  // namespace platform
