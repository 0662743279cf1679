// polepath's typical road in xterm as a VT340 (which shows sixel images), in a font of 10 x 20
// pixel cells, on a virtual X server: the keys go in through the X server as a user's would,
// and screenshots of the window must show exactly the Screen's plane, scaled to the cells, for
// the plot and after cursor steps. The expected planes come from the same keys run through
// polepath here, without a terminal. The window has 25 rows (xterm draws no sixel image in
// its last row, so polepath keeps row 25 as text, blank here) or 26 (all 25 rows an image).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "console/program_run.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "polepath/polepath.h"
#include "testing/script_source.h"

extern char** environ;

namespace {

constexpr int kDeadlineMs = 20000;
constexpr char kRoad[] = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rLocus\r";
constexpr int kSteps = 3;

long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

void pause_ms(long ms) {
  const timespec t{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

// A child process with the X display in its environment; killed and reaped when it goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& display, int keep_fd = -1,
        int stdout_fd = -1) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).starts_with("DISPLAY=")) continue;
      env.emplace_back(*e);
    }
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(stdout_fd >= 0 ? stdout_fd : null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      for (int fd = 3; fd < 256; ++fd) {
        if (fd != keep_fd) close(fd);
      }
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
  }
  ~Child() {
    if (!ended_ && pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits for the end; false when it has not come by the deadline.
  bool wait(int timeout_ms, int* status = nullptr) {
    const long deadline = now_ms() + timeout_ms;
    int s = 0;
    while (waitpid(pid_, &s, WNOHANG) != pid_) {
      if (now_ms() > deadline) return false;
      pause_ms(10);
    }
    ended_ = true;
    if (status != nullptr) *status = s;
    return true;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Runs a command to its end and returns what it wrote; empty after the deadline.
std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      int timeout_ms = kDeadlineMs) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  Child child(argv, display, -1, fds[1]);
  close(fds[1]);
  std::string out;
  const long deadline = now_ms() + timeout_ms;
  for (;;) {
    const long left = deadline - now_ms();
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[65536];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (!child.wait(1000)) return "";
  return out;
}

// A screenshot as a binary PPM (P6): width, height, RGB.
struct Picture {
  int width = 0, height = 0;
  std::string rgb;
  bool lit(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    const int grey = (static_cast<unsigned char>(rgb[i]) + static_cast<unsigned char>(rgb[i + 1]) +
                      static_cast<unsigned char>(rgb[i + 2])) /
                     3;
    return grey >= 128;
  }
};

Picture parse_ppm(const std::string& data) {
  Picture p;
  int max = 0;
  int used = 0;
  if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &p.width, &p.height, &max, &used) != 3 ||
      max != 255) {
    return {};
  }
  const std::size_t size = static_cast<std::size_t>(p.width) * p.height * 3;
  if (data.size() < static_cast<std::size_t>(used) + 1 + size) return {};
  p.rgb = data.substr(static_cast<std::size_t>(used) + 1, size);
  return p;
}

// The planes of mode 2 as polepath shows them for the road, the steps, ESC and N: one each
// time the screen changes.
std::vector<platform::Screen> expected_planes() {
  struct Snapshots : platform::FrontEnd {
    explicit Snapshots(const platform::Screen& s) : screen(s) {}
    void present() override {
      if (screen.mode() == 2 && screen.version() != last) planes.push_back(screen);
      last = screen.version();
    }
    const platform::Screen& screen;
    std::uint64_t last = 0;
    std::vector<platform::Screen> planes;
  };
  platform::Screen screen;
  Snapshots snapshots(screen);
  std::string keys = kRoad;
  for (int i = 0; i < kSteps; ++i) keys += "\x1b[C";
  platform::ScriptSource source(keys + "\x1bN\r");
  platform::SilentSpeaker speaker;
  console::ProgramRun run(screen, snapshots, source, true, speaker);
  run.run(polepath::polepath_main);
  return snapshots.planes;
}

class PolepathInXterm : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("TOOLKIT_BIN");
    if (bin == nullptr) GTEST_SKIP() << "TOOLKIT_BIN is not set";
    polepath_ = std::string(bin) + "/polepath";
    if (access(polepath_.c_str(), X_OK) != 0) GTEST_SKIP() << "polepath has not been built";
    start_x_server();
  }

  // Xvfb picks a free display and names it on the descriptor it is given.
  void start_x_server() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"},
        "", fds[1]);
    close(fds[1]);
    std::string number;
    const long deadline = now_ms() + kDeadlineMs;
    for (;;) {
      const long left = deadline - now_ms();
      pollfd p{fds[0], POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb cannot start (is the xvfb package installed?)";
    display_ = ":" + number;
  }

  Picture screenshot() {
    return parse_ppm(output_of({"import", "-window", window_, "-depth", "8", "ppm:-"}, display_));
  }

  // Pixels of the window's first `rows` rows (inside its border) that differ from the plane
  // scaled to its cells; -1 when the screenshot cannot be taken.
  static int mismatches(const Picture& shot, const platform::Screen& plane, int rows) {
    if (shot.width == 0) return -1;
    const int cw = shot.width / platform::kCols;
    const int ch = shot.height / GetParam();
    const int ox = (shot.width - platform::kCols * cw) / 2;
    const int oy = (shot.height - GetParam() * ch) / 2;
    int wrong = 0;
    for (int y = 0; y < rows * ch; ++y) {
      for (int x = 0; x < platform::kCols * cw; ++x) {
        const bool expected =
            plane.pixel(x * platform::kCellPixels / cw, y * platform::kCellPixels / ch);
        wrong += shot.lit(ox + x, oy + y) != expected;
      }
    }
    return wrong;
  }

  // Takes screenshots until one shows the plane exactly, or the deadline passes.
  void expect_window_shows(const platform::Screen& plane, const char* what,
                           int rows = platform::kRows) {
    const long deadline = now_ms() + kDeadlineMs;
    Picture shot;
    int wrong = -1;
    while (now_ms() < deadline) {
      shot = screenshot();
      wrong = mismatches(shot, plane, rows);
      if (wrong == 0) return;
      pause_ms(100);
    }
    const std::string saved = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              std::string("/xterm-test-") + what + "-" +
                              std::to_string(GetParam()) + "-rows.ppm";
    std::ofstream(saved, std::ios::binary) << "P6\n"
                                           << shot.width << " " << shot.height << "\n255\n"
                                           << shot.rgb;
    ADD_FAILURE() << what << ": " << wrong << " pixels differ from the plane; the screenshot is "
                  << saved;
  }

  void keys(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    output_of(argv, display_);
  }

  std::string polepath_;
  std::unique_ptr<Child> xvfb_;
  std::string display_;
  std::string window_;
};

TEST_P(PolepathInXterm, ThePlotAndItsCursorStepsInTruePixels) {
  const std::vector<platform::Screen> planes = expected_planes();
  ASSERT_GT(planes.size(), static_cast<std::size_t>(kSteps + 1));
  Child xterm({"xterm", "-name", "toolkit-e2e", "-ti", "vt340", "-fn", "10x20", "-geometry",
               "80x" + std::to_string(GetParam()) + "+0+0", "-fg", "white", "-bg", "black", "-e",
               "env", "LC_ALL=C.UTF-8", polepath_},
              display_);
  const std::string found = output_of(
      {"xdotool", "search", "--sync", "--onlyvisible", "--classname", "toolkit-e2e"}, display_);
  window_ = found.substr(0, found.find('\n'));
  ASSERT_FALSE(window_.empty()) << "no xterm window on " << display_;

  // The first prompt is drawn once the program has the terminal in raw mode; keys typed
  // before would be dropped. A window just mapped may not give a screenshot at once.
  const long deadline = now_ms() + kDeadlineMs;
  for (;;) {
    const Picture shot = screenshot();
    if (shot.width == 0) {
      ASSERT_LT(now_ms(), deadline) << "no screenshot of the window";
      pause_ms(100);
      continue;
    }
    ASSERT_GE(shot.width / platform::kCols, platform::kCellPixels) << "font 10x20 missing?";
    bool drawn = false;
    for (int y = 0; y < shot.height && !drawn; ++y) {
      for (int x = 0; x < shot.width && !drawn; ++x) drawn = shot.lit(x, y);
    }
    if (drawn) break;
    ASSERT_LT(now_ms(), deadline) << "polepath shows nothing";
    pause_ms(100);
  }
  keys({"mousemove", "10", "10"});  // without a window manager the focus follows the pointer
  keys({"type", "--delay", "15", kRoad});
  expect_window_shows(planes[0], "plot");
  for (int i = 0; i < kSteps; ++i) keys({"key", "Right"});
  expect_window_shows(planes[kSteps], "steps");
  // The redraw question on row 25: an image in a window of 26 rows, text in one of 25, where the
  // rows above must not have scrolled.
  keys({"key", "Escape"});
  expect_window_shows(planes[kSteps + 1], "question",
                      GetParam() == platform::kRows ? platform::kRows - 1 : platform::kRows);
  keys({"type", "--delay", "15", "N\r"});
  EXPECT_TRUE(xterm.wait(kDeadlineMs)) << "polepath did not end";
}

INSTANTIATE_TEST_SUITE_P(WindowRows, PolepathInXterm, ::testing::Values(25, 26));

}  // namespace
