/*
 * Runs programs as child processes and builds an X session out of them: one Xvfb child that lives
 * as long as the session, and short-lived xdotool and import children whose output returns through
 * a pipe. The display number read at construction goes into the environment of each later command,
 * and the window id found by a search names the window to capture, so the search must come before
 * a screenshot. Deadlines are absolute times on one monotonic clock, which lets the steps of a
 * loop share a single time budget.
 */
#include "tests/terminals/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

extern char** environ;

namespace x11 {

long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

void pause_ms(long ms) {
  // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
  const timespec t{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

namespace {

// The variable's name in an entry "NAME=value" or "NAME".
std::string_view name_of(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// What comes on `fd` before its end or the deadline, or before the first `stop` byte when one
// is given (it is dropped with all after it).
std::string read_until(int fd, long deadline, std::optional<char> stop = std::nullopt) {
  std::string out;
  for (;;) {
    // Recomputed on each pass, so a program that trickles its output cannot stretch the deadline.
    const long left = deadline - now_ms();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
    const std::size_t end = stop ? out.find(*stop) : std::string::npos;
    if (end != std::string::npos) return out.substr(0, end);
  }
  return out;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::string& display,
             const std::vector<std::string>& environment, int keep_fd, int stdout_fd) {
  std::vector<std::string> changes = environment;
  if (!display.empty()) changes.push_back("DISPLAY=" + display);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The inherited DISPLAY is dropped even when `display` is empty, so Xvfb itself starts without
    // one.
    bool changed = std::string_view(*e).starts_with("DISPLAY=");
    for (const std::string& c : changes) changed = changed || name_of(*e) == name_of(c);
    if (!changed) env.emplace_back(*e);
  }
  for (const std::string& c : changes) {
    // A bare "NAME" has already done its work by keeping the inherited entry out.
    if (c.find('=') != std::string::npos) env.push_back(c);
  }
  // These arrays point into the strings of `argv` and `env`, which must stay unchanged until the
  // fork.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);  // its own group, so that the whole terminal goes with it
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(stdout_fd >= 0 ? stdout_fd : null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // A stray copy of a pipe's write end here would keep its reader from seeing the end of the
    // stream.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keep_fd) close(fd);
    }
    execvpe(args[0], args.data(), envp.data());
    // Reached when exec fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
}

Child::~Child() {
  // Once reaped, the pid may belong to another process, so it gets no signal.
  if (!ended_ && pid_ > 0) {
    kill(-pid_, SIGTERM);
    // Reaches the child even if it has not yet made its own group.
    kill(pid_, SIGTERM);
    if (!wait(5000)) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
}

bool Child::wait(int timeout_ms, int* status) {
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

std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      int timeout_ms) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  Child child(argv, display, {}, -1, fds[1]);
  // While the parent holds this end, read_until would never meet the end of the output.
  close(fds[1]);
  const std::string out = read_until(fds[0], now_ms() + timeout_ms);
  close(fds[0]);
  // Partial output is discarded if the child outlives this extra second; its destructor then ends
  // it.
  if (!child.wait(1000)) return "";
  return out;
}

int Shot::grey(int x, int y) const {
  const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
  // Plain char may be signed, which would turn a channel of 255 into -1.
  return (static_cast<unsigned char>(rgb[i]) + static_cast<unsigned char>(rgb[i + 1]) +
          static_cast<unsigned char>(rgb[i + 2])) /
         3;
}

std::string Shot::save(const std::string& name) const {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + name + ".ppm";
  std::ofstream(path, std::ios::binary) << "P6\n" << width << " " << height << "\n255\n" << rgb;
  return path;
}

namespace {

Shot parse_ppm(const std::string& data) {
  Shot p;
  int max = 0;
  int used = 0;
  if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &p.width, &p.height, &max, &used) != 3 ||
      max != 255) {
    return {};
  }
  const std::size_t size = static_cast<std::size_t>(p.width) * p.height * 3;
  // One whitespace byte separates the header from the pixels. For "P6\n2 1\n255\n", `used` is 10,
  // the pixels start at 11 and 17 bytes are needed.
  if (data.size() < static_cast<std::size_t>(used) + 1 + size) return {};
  p.rgb = data.substr(static_cast<std::size_t>(used) + 1, size);
  return p;
}

}  // namespace

// Xvfb picks a free display and names it on the descriptor it is given.
XSession::XSession() {
  int fds[2];
  if (pipe(fds) != 0) return;
  xvfb_ = std::make_unique<Child>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"},
      "", std::vector<std::string>{}, fds[1]);
  // If Xvfb fails to start, the read below then ends at once instead of at the deadline.
  close(fds[1]);
  const std::string number = read_until(fds[0], now_ms() + kDeadlineMs, '\n');
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

bool XSession::find_window(const std::vector<std::string>& search) {
  std::vector<std::string> argv{"xdotool", "search", "--sync", "--onlyvisible"};
  argv.insert(argv.end(), search.begin(), search.end());
  const std::string found = output_of(argv, display_);
  // Of several matches, one per line, the first is taken.
  window_ = found.substr(0, found.find('\n'));
  return !window_.empty();
}

Shot XSession::screenshot() const {
  return parse_ppm(output_of({"import", "-window", window_, "-depth", "8", "ppm:-"}, display_));
}

// A window just mapped may not give a screenshot at once, and draws only when its program
// has written something.
bool XSession::wait_drawn(Shot* drawn) const {
  const long deadline = now_ms() + kDeadlineMs;
  while (now_ms() < deadline) {
    Shot shot = screenshot();
    // A failed screenshot has height 0, so it falls through to the pause and another try.
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (!shot.lit(x, y)) continue;
        if (drawn != nullptr) *drawn = std::move(shot);
        return true;
      }
    }
    pause_ms(100);
  }
  return false;
}

void XSession::xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // Returns after xdotool has ended or timed out, so successive calls normally keep their keys in
  // order.
  output_of(argv, display_);
}

void XSession::type(const std::string& text) const {
  xdotool({"type", "--delay", "15", text});
}

}  // namespace x11
