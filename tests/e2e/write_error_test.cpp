// Output that cannot be written ends a program driven from a script: a full disk (/dev/full)
// with status 1 and one line on standard error, a reader that has gone (a pipe closed at its
// other end) with status 1 and nothing said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace e2e {
namespace {

struct Program {
  const char* name;
  const char* answers;  // standard input, run in the source folder
};

constexpr Program kPrograms[] = {
    {"stabcheck", "3\n1\n6\n11\n6\n"},
    {"polepath", "0\n3\n1\n0\n2\n3\n1\n1\nN\n0\n10\nLocus\n\x1b\nN\n"},
    {"scatterview", "examples/nyquist.dat\nNyquist\nR\n\x1b\nN\n"},
};

struct Ended {
  int status = -1;  // the exit status; -1 when killed or not ended in time
  std::string error_output;
};

// Runs the program with `answers` on standard input and `out` as standard output.
Ended run_into(const Program& program, int out) {
  const std::string bin = std::getenv("TOOLKIT_BIN");
  const std::string source = std::getenv("TOOLKIT_SOURCE");
  int in[2], err[2];
  if (pipe(in) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    if (chdir(source.c_str()) != 0) _exit(126);
    const std::string path = bin + "/" + program.name;
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(err[1]);
  const std::string answers = program.answers;
  // A program that ends at its first output may have gone before its answers are written:
  // that write fails instead of ending the test by SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  (void)!write(in[1], answers.data(), answers.size());  // small: fits in the pipe
  close(in[1]);
  Ended ended;
  char buffer[4096];
  for (;;) {
    pollfd p{err[0], POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    const ssize_t got = read(err[0], buffer, sizeof buffer);
    if (got <= 0) break;
    ended.error_output.append(buffer, static_cast<std::size_t>(got));
  }
  close(err[0]);
  int status = 0;
  for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return ended;
  }
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  return ended;
}

class WriteError : public ::testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (std::getenv("TOOLKIT_BIN") == nullptr || std::getenv("TOOLKIT_SOURCE") == nullptr) {
      GTEST_SKIP() << "TOOLKIT_BIN and TOOLKIT_SOURCE must be set";
    }
    const std::string path = std::string(std::getenv("TOOLKIT_BIN")) + "/" + GetParam().name;
    if (access(path.c_str(), X_OK) != 0) GTEST_SKIP() << GetParam().name << " has not been built";
  }
};

TEST_P(WriteError, FullDiskEndsWithOneLine) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const Ended ended = run_into(GetParam(), full);
  close(full);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.error_output,
            std::string(GetParam().name) + ": write error: No space left on device\n");
}

TEST_P(WriteError, ClosedPipeEndsSilently) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const Ended ended = run_into(GetParam(), fds[1]);
  close(fds[1]);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.error_output, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteError, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
