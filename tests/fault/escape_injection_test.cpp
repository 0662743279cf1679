// Hostile text (a title, a file name, a data file holding ESC, CSI sequences, BEL, NUL and
// other control bytes) never reaches the terminal as such: the programs show placeholders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"

namespace fault {
namespace {

// ESC with a screen clear, an operating-system command that sets the window title ended by
// BEL, NUL, Ctrl-A, DEL, the one-byte CSI 0x9B (invalid UTF-8) and the CSI code point U+009B.
const std::string kHostile = std::string(
                                 "A\x1b[2J\x1b]0;T\x07"
                                 "B") +
                             '\0' +
                             "\x01\x7f\x9b"
                             "6n\xc2\x9b"
                             "5mZ";
constexpr std::string_view kEscPicture = "\xe2\x90\x9b";   // U+241B, the picture of ESC
constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// Where `bytes` could steer a terminal: the first control byte other than a line feed, DEL, a
// C1 control in UTF-8, or invalid UTF-8. Empty when none.
std::string first_unsafe(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::string where = " at byte " + std::to_string(i);
    if ((b < 0x20 && b != '\n') || b == 0x7f) return "control byte " + std::to_string(b) + where;
    if (b < 0x80) continue;
    const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > bytes.size()) return "invalid UTF-8" + where;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return "invalid UTF-8" + where;
    }
    if (b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) return "C1 control" + where;
    i += static_cast<std::size_t>(length - 1);
  }
  return "";
}

struct PipedRun {
  int status = -1;  // from waitpid
  std::string output;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fault-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string write(const std::string& name, std::string_view bytes) const {
    const std::string full = (path_ / name).string();
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string name(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs the program with standard input from `input` and standard output to a file, as a
// script would; killed after the deadline.
PipedRun run_piped(const std::string& path, std::string_view input, const ScratchFolder& dir) {
  const std::string in = dir.write("input", input);
  const std::string out = dir.name("output");
  const pid_t pid = fork();
  if (pid == 0) {
    const int in_fd = open(in.c_str(), O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    dup2(in_fd, STDIN_FILENO);
    dup2(out_fd, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  PipedRun run;
  for (int waited_ms = 0; waitpid(pid, &run.status, WNOHANG) != pid; waited_ms += 10) {
    if (waited_ms > e2e::kDeadlineMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &run.status, 0);
      ADD_FAILURE() << path << " did not end";
      break;
    }
    const timespec tick{0, 10'000'000};
    nanosleep(&tick, nullptr);
  }
  run.output = dir.read("output");
  return run;
}

class HostileText : public ::testing::Test {
 protected:
  std::string program(const std::string& name) {
    const std::string path = e2e::program_path(name);
    if (path.empty()) ADD_FAILURE() << name << " has not been built";
    return path;
  }
  ScratchFolder dir_;
};

// From a script: every hostile answer is echoed, shown on the plot and in the readout with
// placeholders, and the transcript holds no byte that could steer a terminal.
TEST_F(HostileText, PipedDialoguesWriteOnlyPlaceholders) {
  std::string points;
  for (int i = 1; i <= 100; ++i) {
    points += std::to_string(i) + (i % 2 ? ",\x1b[2J" : ",\x07\x01") + std::to_string(i) + "\n";
  }
  const std::string data = dir_.write("hostile.dat", "\x1b]0;T\x07" + points);
  const struct {
    const char* name;
    const char* program;
    std::string script;
    int status;
  } cases[] = {
      {"polepath title", "polepath", "0\n1\n1\n1\n1\n1\nn\n0\n1\n" + kHostile + "\n\x1b[C\x1b\nn\n",
       0},
      {"scatterview file name", "scatterview", dir_.name(kHostile) + "\n\n", 1},
      {"scatterview title and data file", "scatterview",
       data + "\n" + kHostile + "\nR\n\x1b[C\x1b\nn\n", 0},
      {"stabcheck answers", "stabcheck", kHostile + "\n1\n" + kHostile + "\n1\n1\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PipedRun run = run_piped(program(c.program), c.script, dir_);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << run.output;
    EXPECT_EQ(first_unsafe(run.output), "") << run.output;
    EXPECT_NE(run.output.find(kEscPicture), std::string::npos) << run.output;
  }
}

// At a terminal, control keys are not typed into a line at all, and what can be typed (C1
// code points, bytes that are not UTF-8) shows as the replacement character; the screen around
// the title is untouched.
TEST_F(HostileText, TypedTitleShowsPlaceholdersOnThePlot) {
  const std::string path = program("polepath");
  if (path.empty()) return;
  e2e::PtySession s(path);
  const struct {
    const char* prompt;
    std::string keys;
  } steps[] = {
      {"* Order of N(s): ? ", "0\r"}, {"* Order of D(s): ? ", "1\r"},
      {"CN( 0 ):? ", "1\r"},          {"CD( 0 ):? ", "1\r"},
      {"CD( 1 ):? ", "1\r"},          {" Location of Roots if K= ? ", "1\r"},
      {"Type Y if yes : ? ", "N\r"},  {"  Initial K : ? ", "0\r"},
      {"  Final   K : ? ", "1\r"},    {" Title         : ? ", kHostile + "\r"},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(s.wait_for_text(step.prompt)) << s.screen_text();
    s.type(step.keys);
  }
  ASSERT_TRUE(s.wait_for_text(": Press ESC to exit")) << s.screen_text();
  s.settle();
  // ESC [2J typed is a key sequence and dropped; after a lone ESC the "]0;T" is typed as
  // usual. BEL and NUL do nothing; Ctrl-A (an editing key) goes to the start of the line, where
  // DEL has nothing to erase and the rest is inserted; 0x9B and U+009B become U+FFFD.
  const std::string shown =
      std::string(kReplacement) + "6n" + std::string(kReplacement) + "5mZA]0;TB";
  EXPECT_NE(s.screen_text().find(shown), std::string::npos) << s.screen_text();
  EXPECT_NE(s.screen_text().find("Root Locus"), std::string::npos) << s.screen_text();
  s.type("\x1b");
  ASSERT_TRUE(s.wait_for_text("Redrawing ? Type Y if yes ? ")) << s.screen_text();
  s.type("n\r");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  EXPECT_TRUE(WIFEXITED(s.wait_status()) && WEXITSTATUS(s.wait_status()) == 0);
}

}  // namespace
}  // namespace fault
