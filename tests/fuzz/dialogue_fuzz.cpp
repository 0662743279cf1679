/*
 * Runs one program on one script inside a scratch folder and aborts on a bad outcome, which the
 * fuzzer takes as a finding. The folder and two directory descriptors are made once and kept for
 * the life of the process; each run changes into the scratch folder, empties it afterwards and
 * changes back. The process's working directory is thus shared state, and the checks come only
 * after it is restored.
 */
#include "tests/fuzz/dialogue_fuzz.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/scripted_console.h"

namespace fuzz {

namespace {

void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s\n----\n%.*s\n----\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// The scratch folder, made at the first run, and the fuzzer's own working folder.
struct Folders {
  std::string path;
  int scratch = -1;
  int home = -1;
};

Folders& folders() {
  static Folders f = [] {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so after the call the string holds the
    // real folder name.
    std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz-dialogue-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    Folders made;
    made.path = folder;
    made.scratch = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // This must be opened before the first fchdir, while "." is still the folder the fuzzer was
    // started in.
    made.home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (made.scratch < 0 || made.home < 0) std::abort();
    return made;
  }();
  return f;
}

void write_data_file(std::string_view bytes) {
  FILE* file = std::fopen("d", "wb");
  if (file == nullptr) std::abort();
  // Empty data skips the write but still leaves a file of zero length, unlike a run without data,
  // where no file is made.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

// Removes every file of the scratch folder.
void empty_scratch_folder(const Folders& f) {
  DIR* dir = opendir(f.path.c_str());
  if (dir == nullptr) std::abort();
  while (const dirent* e = readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") unlinkat(f.scratch, e->d_name, 0);
  }
  closedir(dir);
}

bool mentions_non_finite(std::string_view text) {
  return text.find("inf") != std::string_view::npos || text.find("nan") != std::string_view::npos;
}

}  // namespace

// Looks behind each percent sign, past at most one space or minus. In "%-inf" the rest is "-inf",
// then "inf", a mark; in "50% off" it is " off", then "off", none.
bool holds_non_finite_mark(std::string_view text) {
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    std::string_view rest = text.substr(at + 1);
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '-')) rest.remove_prefix(1);
    if (rest.starts_with("inf") || rest.starts_with("nan")) return true;
  }
  return false;
}

void run_dialogue(std::string_view script, void (*program)(console::Console&),
                  std::optional<std::string_view> data_file) {
  const Folders& f = folders();
  if (fchdir(f.scratch) != 0) std::abort();
  if (data_file) write_data_file(*data_file);
  console::testing::ScriptedConsole run{std::string(script)};
  const int status = run.run(program);
  empty_scratch_folder(f);
  if (fchdir(f.home) != 0) std::abort();
  if (status != 0 && status != 1) fail("exit status neither 0 nor 1", run.transcript());
  // Any "inf" in the script is enough, even inside a word such as "info"; the exit status has been
  // checked by then.
  if (mentions_non_finite(script)) return;
  if (holds_non_finite_mark(run.transcript()))
    fail("non-finite value in the transcript", run.transcript());
  const std::string screen = run.screen().text_dump();
  if (holds_non_finite_mark(screen)) fail("non-finite value on the screen", screen);
}

}  // namespace fuzz
