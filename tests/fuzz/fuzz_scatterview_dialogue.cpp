// libFuzzer target: the whole scatterview dialogue. The input is the script of answer lines
// and keys, then a line "##", then the bytes of a data file; the file is written as "d" in a
// scratch folder (under $TMPDIR) that is the working folder during the run, so the script
// opens it by typing "d".
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "scatterview/scatterview.h"
#include "tests/fuzz/dialogue_fuzz.h"

namespace {

// The scratch folder, and the working folder of the fuzzer to return to after each run.
int scratch_fd = -1;
int home_fd = -1;

constexpr std::string_view kDataMark = "\n##\n";

void write_data_file(std::string_view bytes) {
  FILE* file = std::fopen("d", "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz-scatterview-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  scratch_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  home_fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scratch_fd < 0 || home_fd < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kDataMark);
  const std::string_view script = input.substr(0, mark);
  if (fchdir(scratch_fd) != 0) std::abort();
  write_data_file(mark == std::string_view::npos ? "" : input.substr(mark + kDataMark.size()));
  fuzz::run_dialogue(script, &scatterview::scatterview_main);
  if (fchdir(home_fd) != 0) std::abort();
  return 0;
}
