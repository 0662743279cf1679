// Typing at a terminal while the output goes to a pipe, as in `stabcheck | tee log`: the
// program reads the terminal key by key with its echo off, and the transcript on the pipe is
// the only echo. Each answer then shows once, Backspace rubs out with "\b \b", the viewer's
// keys act without Enter, and the terminal has its settings back afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/input/clock.h"
#include "tests/e2e/pty_harness.h"

namespace e2e {
namespace {

// The program with a pseudo-terminal as its standard input (and controlling terminal) and a
// pipe as its standard output.
class TypedIntoPipe {
 public:
  explicit TypedIntoPipe(const std::string& path) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty";
    std::memset(&before_, 0, sizeof before_);
    tcgetattr(slave_, &before_);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      signal(SIGPIPE, SIG_DFL);
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~TypedIntoPipe() {
    if (!exited_) kill(pid_, SIGKILL);
    if (!exited_) waitpid(pid_, nullptr, 0);
    close(master_);
    close(slave_);
    close(out_);
  }

  void type(std::string_view keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads the pipe (and whatever the terminal would show) until `text` is in the transcript,
  // the program has ended, or the deadline passes.
  bool wait_for(std::string_view text) {
    for (const long deadline = platform::monotonic_ms() + kDeadlineMs;
         platform::monotonic_ms() < deadline;) {
      pump(20);
      if (transcript_.find(text) != std::string::npos) return true;
      if (exited_) return false;
    }
    return false;
  }
  bool wait_exit() {
    for (const long deadline = platform::monotonic_ms() + kDeadlineMs;
         platform::monotonic_ms() < deadline && !exited_;)
      pump(20);
    pump(0);
    return exited_;
  }

  const std::string& transcript() const { return transcript_; }
  // What reached the terminal itself: an echo of the typed keys would land here.
  const std::string& shown_on_terminal() const { return terminal_; }
  int status() const { return status_; }
  bool settings_restored() const { return std::memcmp(&after_, &before_, sizeof before_) == 0; }

 private:
  void pump(int wait_ms) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {master_, POLLIN, 0}};
    poll(fds, 2, wait_ms);
    char buffer[4096];
    for (ssize_t got; (got = read(out_, buffer, sizeof buffer)) > 0;)
      transcript_.append(buffer, got);
    for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;)
      terminal_.append(buffer, got);
    if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
      exited_ = true;
      std::memset(&after_, 0, sizeof after_);
      tcgetattr(slave_, &after_);
    }
  }

  int master_ = -1, slave_ = -1, out_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  termios before_{}, after_{};
  std::string transcript_, terminal_;
};

TEST(TypedIntoPipe, StabcheckEchoesEachAnswerOnceAndBackspaceRubsOut) {
  const std::string path = program_path("stabcheck");
  if (path.empty()) GTEST_SKIP() << "stabcheck has not been built";
  TypedIntoPipe p(path);
  const char* const answers[][2] = {{"* Order of Polynomial : ? ", "3\r"},
                                    {"  C 3  : ? ", "1\r"},
                                    {"  C 2  : ? ", "6\r"},
                                    {"  C 1  : ? ",
                                     "12\x7f"
                                     "1\r"},
                                    {"  C 0  : ? ", "6\r"}};
  for (const auto& [prompt, keys] : answers) {
    ASSERT_TRUE(p.wait_for(prompt)) << p.transcript();
    p.type(keys);
  }
  ASSERT_TRUE(p.wait_exit()) << p.transcript();
  EXPECT_TRUE(WIFEXITED(p.status()) && WEXITSTATUS(p.status()) == 0);
  EXPECT_NE(p.transcript().find("* Order of Polynomial : ? 3\n"), std::string::npos);
  EXPECT_NE(p.transcript().find("  C 1  : ? 12\b \b1\n"), std::string::npos) << p.transcript();
  EXPECT_NE(p.transcript().find("**  3  roots in LHP"), std::string::npos) << p.transcript();
  EXPECT_EQ(p.shown_on_terminal(), "");
  EXPECT_TRUE(p.settings_restored());
}

TEST(TypedIntoPipe, PolepathViewerKeysActWithoutEnter) {
  const std::string path = program_path("polepath");
  if (path.empty()) GTEST_SKIP() << "polepath has not been built";
  TypedIntoPipe p(path);
  const char* const answers[][2] = {
      {"* Order of N(s): ? ", "0\r"}, {"* Order of D(s): ? ", "3\r"},
      {"CN( 0 ):? ", "1\r"},          {"CD( 0 ):? ", "0\r"},
      {"CD( 1 ):? ", "2\r"},          {"CD( 2 ):? ", "3\r"},
      {"CD( 3 ):? ", "1\r"},          {"K= ? ", "1\r"},
      {"Type Y if yes : ? ", "n\r"},  {"  Initial K : ? ", "0\r"},
      {"  Final   K : ? ", "10\r"},   {" Title         : ? ", "Locus\r"}};
  for (const auto& [prompt, keys] : answers) {
    ASSERT_TRUE(p.wait_for(prompt)) << p.transcript();
    p.type(keys);
  }
  ASSERT_TRUE(p.wait_for(": Press ESC to exit")) << p.transcript();
  p.type("\x1b[C");  // the right arrow, and no Enter: the panel comes at once
  ASSERT_TRUE(p.wait_for("* Data ::")) << p.transcript();
  p.type("\x1b");
  ASSERT_TRUE(p.wait_for("Redrawing ? Type Y if yes ? ")) << p.transcript();
  p.type("n\r");
  ASSERT_TRUE(p.wait_exit()) << p.transcript();
  EXPECT_TRUE(WIFEXITED(p.status()) && WEXITSTATUS(p.status()) == 0);
  EXPECT_NE(p.transcript().find(" Title         : ? Locus\n"), std::string::npos);
  EXPECT_EQ(p.shown_on_terminal(), "");
  EXPECT_TRUE(p.settings_restored());
}

}  // namespace
}  // namespace e2e
