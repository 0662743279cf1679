#include "tests/e2e/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/input/clock.h"
#include "platform/screen/text.h"

extern char** environ;

namespace e2e {

namespace {

bool names(std::string_view entry, std::string_view name) {
  return entry.starts_with(name) && entry.size() > name.size() && entry[name.size()] == '=';
}

// The environment of the program: ours, with the terminal type of the emulator, a UTF-8
// locale, no sound device, and the test's own changes.
std::vector<std::string> program_environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (names(entry, "TERM") || names(entry, "COLUMNS") || names(entry, "LINES") ||
        names(entry, "LANG") || names(entry, "LANGUAGE") || entry.starts_with("LC_") ||
        names(entry, "CONTROL_TOOLKIT_GRAPHICS")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.emplace_back("TERM=xterm-256color");
  env.emplace_back("LC_ALL=C.UTF-8");
  // Unless a test chooses its own sound configuration, an empty one: no sound device opens,
  // so every tone rings the bell that the tests count, on any machine.
  if (getenv("ALSA_CONFIG_PATH") == nullptr) {
    static const std::string empty_config = [] {
      std::string path = (getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
      path += "/toolkit-e2e-alsa-XXXXXX";
      const int fd = mkstemp(path.data());
      if (fd >= 0) close(fd);
      return path;
    }();
    env.push_back("ALSA_CONFIG_PATH=" + empty_config);
  }
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(env, [&](const std::string& e) { return names(e, name); });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

int on_settermprop(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<TerminalEvents*>(user)->cursor_visible = value->boolean != 0;
  }
  return 1;
}

int on_bell(void* user) {
  ++static_cast<TerminalEvents*>(user)->bells;
  return 1;
}

// What libvterm answers goes back to the program as the terminal's reply.
void on_vterm_output(const char* bytes, std::size_t size, void* user) {
  const int master = *static_cast<int*>(user);
  while (size > 0) {
    const ssize_t done = write(master, bytes, size);
    if (done <= 0 && errno != EINTR && errno != EAGAIN) return;
    if (done > 0) {
      bytes += done;
      size -= static_cast<std::size_t>(done);
    }
  }
}

const VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = on_settermprop,
    .bell = on_bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

std::string program_path(const std::string& name) {
  const char* bin = std::getenv("TOOLKIT_BIN");
  if (bin == nullptr) return "";
  std::string path = std::string(bin) + "/" + name;
  return access(path.c_str(), X_OK) == 0 ? path : "";
}

bool same_settings(const termios& a, const termios& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

namespace {

// The small parent of a program started kUnderShell: it puts the program in a foreground
// process group of its own and ends as the program ends.
[[noreturn]] void run_as_shell(char* const argv[], char* const envp[]) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);  // a background group may then take the terminal
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    execve(argv[0], argv, envp);
    _exit(127);
  }
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

}  // namespace

PtySession::PtySession(const std::string& path, int cols, int rows, Start start)
    : PtySession(path, Options{cols, rows, start, {}, {0, 0}, false}) {}

PtySession::PtySession(const std::string& path, const Options& options)
    : rows_(options.rows), cols_(options.cols), start_(options.start), cells_(options.cells) {
  const int cols = options.cols;
  const int rows = options.rows;
  const Start start = options.start;
  winsize size = window_size(cols, rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  std::memset(&before_, 0, sizeof before_);  // so that padding compares equal
  tcgetattr(slave_, &before_);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  stderr_fd_ = err[0];
  fcntl(stderr_fd_, F_SETFL, O_NONBLOCK);

  // Everything the child needs is built before the fork.
  const std::vector<std::string> env = program_environment(options.environment);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (slave_ > STDERR_FILENO) close(slave_);
    close(err[1]);
    signal(SIGINT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if (start == Start::kUnderShell) run_as_shell(argv, envp.data());
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  close(err[1]);

  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, &events_);
  vterm_screen_reset(screen_, 1);
  if (options.answers) vterm_output_set_callback(vt_, on_vterm_output, &master_);
  images_ = std::make_unique<platform::ImageTerminal>(
      cols, rows, cells_.width > 0 ? cells_ : platform::CellSize{});
}

winsize PtySession::window_size(int cols, int rows) const {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(cols * cells_.width);
  size.ws_ypixel = static_cast<unsigned short>(rows * cells_.height);
  return size;
}

// The program's output: kept whole, shown to the image model whole and to libvterm without
// its APC strings.
void PtySession::take_output(const char* bytes, std::size_t size) {
  bytes_received_ += size;
  output_.append(bytes, size);
  images_->feed(std::string_view(bytes, size));
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    switch (apc_) {
      case Apc::kText:
        if (c == '\x1b') {
          apc_ = Apc::kEsc;
        } else {
          text.push_back(c);
        }
        break;
      case Apc::kEsc:
        if (c == '_') {
          apc_ = Apc::kInside;
        } else if (c != '\x1b') {
          text.push_back('\x1b');
          text.push_back(c);
          apc_ = Apc::kText;
        } else {
          text.push_back('\x1b');
        }
        break;
      case Apc::kInside:
        if (c == '\x1b') apc_ = Apc::kInsideEsc;
        break;
      case Apc::kInsideEsc:
        apc_ = c == '\\' ? Apc::kText : c == '\x1b' ? Apc::kInsideEsc : Apc::kInside;
        break;
    }
  }
  vterm_input_write(vt_, text.data(), text.size());
}

PtySession::~PtySession() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (vt_ != nullptr) vterm_free(vt_);
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (stderr_fd_ >= 0) close(stderr_fd_);
}

void PtySession::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = write(master_, bytes.data(), bytes.size());
    if (done > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(done));
    } else if (done < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    } else {
      pump(10);  // the program is behind; take its output meanwhile
    }
  }
}

// Takes what the program wrote, waiting up to wait_ms for something to arrive. False when
// nothing came.
bool PtySession::pump(int wait_ms) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {stderr_fd_, POLLIN, 0}};
  if (poll(fds, 2, wait_ms) <= 0) return false;
  bool got_any = false;
  char buffer[4096];
  ssize_t got;
  while ((got = read(master_, buffer, sizeof buffer)) > 0) {
    take_output(buffer, static_cast<std::size_t>(got));
    got_any = true;
  }
  while ((got = read(stderr_fd_, buffer, sizeof buffer)) > 0) {
    stderr_.append(buffer, static_cast<std::size_t>(got));
    got_any = true;
  }
  return got_any;
}

// Notices the end of the program. Its settings are read then; closing our slave end lets the
// master report the end of the output once everything written has been read.
void PtySession::check_exit() {
  if (exited_ || waitpid(pid_, &status_, WNOHANG) != pid_) return;
  exited_ = true;
  std::memset(&after_, 0, sizeof after_);
  tcgetattr(slave_, &after_);
  // Typed bytes without a line end count only outside canonical mode.
  termios raw = after_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(slave_, TCSANOW, &raw);
  ioctl(slave_, FIONREAD, &input_left_);
  close(slave_);
  slave_ = -1;
  drain();
}

void PtySession::drain() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      take_output(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EAGAIN) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 1000) > 0) continue;
    }
    break;  // EIO: every byte written by the program has been read
  }
  while (pump(0)) {
  }
}

bool PtySession::wait_until(const std::function<bool()>& done, int timeout_ms) {
  const long deadline = platform::monotonic_ms() + timeout_ms;
  for (;;) {
    if (done()) return true;
    if (exited_ || platform::monotonic_ms() >= deadline) return false;
    pump(10);
    check_exit();
  }
}

void PtySession::settle(int quiet_ms, int timeout_ms) {
  const long deadline = platform::monotonic_ms() + timeout_ms;
  while (!exited_ && platform::monotonic_ms() < deadline && pump(quiet_ms)) check_exit();
}

bool PtySession::wait_for_text(std::string_view text, int timeout_ms) {
  // Blanks at the end of a row are not seen; a prompt's closing blank is left out.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  return wait_until([&] { return screen_text().find(text) != std::string::npos; }, timeout_ms);
}

bool PtySession::wait_exit(int timeout_ms) {
  return wait_until([&] { return exited_; }, timeout_ms);
}

void PtySession::send_signal(int sig) {
  if (exited_) return;
  if (start_ == Start::kUnderShell) {
    const pid_t job = tcgetpgrp(master_);
    if (job > 0 && job != pid_) kill(-job, sig);
    return;
  }
  kill(pid_, sig);
}

bool PtySession::program_stopped() const {
  const pid_t job = tcgetpgrp(master_);
  if (exited_ || job <= 0) return false;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(job));
  FILE* f = std::fopen(path, "r");
  if (f == nullptr) return false;
  char line[512] = {};
  const bool read_ok = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  // The state follows the command name in parentheses.
  const char* close_paren = read_ok ? std::strrchr(line, ')') : nullptr;
  return close_paren != nullptr && close_paren[1] == ' ' && close_paren[2] == 'T';
}

bool PtySession::wait_stopped(int timeout_ms) {
  return wait_until([&] { return program_stopped(); }, timeout_ms);
}

void PtySession::clear_view() {
  const char clear[] = "\x1b[H\x1b[2J";
  vterm_input_write(vt_, clear, sizeof clear - 1);
}

void PtySession::resize(int cols, int rows) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  images_->resize(cols, rows);
  const winsize size = window_size(cols, rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtySession::row(int r) const {
  std::string text;
  for (int c = 0; c < cols_; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cell);
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide one
    if (cell.chars[0] == 0) {
      text.push_back(' ');
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      platform::append_utf8(text, cell.chars[i]);
    }
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtySession::screen_text() const {
  std::string text;
  for (int r = 1; r <= rows_; ++r) text += row(r) + "\n";
  return text;
}

int PtySession::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int PtySession::cursor_col() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

termios PtySession::settings_now() const {
  if (exited_) return after_;
  termios now;
  std::memset(&now, 0, sizeof now);
  tcgetattr(slave_, &now);
  return now;
}

}  // namespace e2e
