// A scratch directory for the tests of scatterview, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace scatterview::testing {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scatterview-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  // The full name of `name` in the directory.
  std::string name(std::string_view name) const { return (path_ / name).string(); }

  // Writes `bytes` to the file `name` and returns its full name.
  std::string write(std::string_view name, std::string_view bytes) const {
    const std::string full = this->name(name);
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }

 private:
  std::filesystem::path path_;
};

// The 100 lines "i,2i" with the given line end.
inline std::string lines_i_2i(std::string_view line_end = "\r\n") {
  std::string text;
  for (int i = 1; i <= 100; ++i) {
    text += std::to_string(i) + "," + std::to_string(2 * i) + std::string(line_end);
  }
  return text;
}

}  // namespace scatterview::testing
