// The terminal front end. The file reads from the bottom layer up: the restore that a signal
// handler may run, the signal handlers, raw mode and output, the size check, then the front
// end's own calls.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/terminal_render.h"

namespace platform {

namespace {

// ---- Output ------------------------------------------------------------------------------

// Writes all of `bytes`, retrying on interruption, short writes and a non-blocking terminal
// that is full. Async-signal-safe. False when the terminal has gone (the input then ends too).
bool write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, bytes, size);
    if (done > 0) {
      bytes += done;
      size -= static_cast<std::size_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, -1);
      continue;
    }
    return false;
  }
  return true;
}

// ---- The emergency restore ---------------------------------------------------------------

// Everything a signal handler needs to give the terminal back, prepared before any handler is
// installed: the original settings, the raw settings, and the bytes that show the cursor below
// the screen. Only async-signal-safe calls touch it from a handler.
struct EmergencyRestore {
  termios saved{};
  termios raw{};
  int tty_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  int wake_fd = -1;  // the write end of the self-pipe
  std::array<char, 64> text{};
  std::size_t text_size = 0;

  void restore_terminal() const {
    write_all(out_fd, text.data(), text_size);
    tcsetattr(tty_fd, TCSAFLUSH, &saved);
  }
  void enter_raw() const { tcsetattr(tty_fd, TCSAFLUSH, &raw); }

  // The faults of the program itself, and what handled each before us (the default action, or
  // a sanitizer's report), put back when one comes.
  static constexpr std::array<int, 4> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL};
  std::array<struct sigaction, kFaultSignals.size()> fault_previous{};
  void put_back_fault_action(int sig) const {
    for (std::size_t i = 0; i < kFaultSignals.size(); ++i) {
      if (kFaultSignals[i] == sig) sigaction(sig, &fault_previous[i], nullptr);
    }
  }
  void wake(char why) const {
    if (wake_fd >= 0) (void)!write(wake_fd, &why, 1);
  }
};

// Signal handlers cannot be given an argument, so the one live front end publishes its restore
// here while it owns the terminal; this is the only mutable state outside the front end.
std::atomic<const EmergencyRestore*> active_restore{nullptr};

constexpr char kWakeResize = 'w';
constexpr char kWakeContinue = 'c';

// Shows the cursor on the row below the 80 x 25 screen.
constexpr std::string_view kCursorBelowScreen = "\x1b[0m\x1b[25;1H\r\n\x1b[?25h";
constexpr std::string_view kShowCursor = "\x1b[0m\x1b[?25h";

// ---- Signal handlers ---------------------------------------------------------------------

// SIGINT, SIGQUIT (Ctrl-\), SIGTERM, SIGHUP, SIGABRT: restore, then die of the same signal so
// that the exit status is the signal's (130 for Ctrl-C in a shell). Installed with SA_RESETHAND |
// SA_NODEFER, so the disposition is already the default one and the raised signal is not blocked.
void on_fatal_signal(int sig) {
  if (const EmergencyRestore* restore = active_restore.load()) restore->restore_terminal();
  raise(sig);
}

void install(int sig, void (*handler)(int), unsigned flags, struct sigaction* old);

// SIGSEGV, SIGBUS, SIGFPE, SIGILL: restore, put back the handler from before, and return. A
// fault of the program happens again at once and reaches that handler, which reports it and
// ends the program; the same signal sent from outside is raised once more for it.
void on_fault_signal(int sig, siginfo_t* info, void*) {
  const EmergencyRestore* restore = active_restore.load();
  if (restore != nullptr) {
    restore->restore_terminal();
    restore->put_back_fault_action(sig);
  } else {
    signal(sig, SIG_DFL);
  }
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

// SIGTSTP: restore and stop; the shell gets its terminal back. SIGCONT does the rest.
void on_stop_signal(int sig) {
  const int saved_errno = errno;
  if (const EmergencyRestore* restore = active_restore.load()) restore->restore_terminal();
  signal(sig, SIG_DFL);
  raise(sig);  // stops here until continued (SA_NODEFER: the signal is not blocked)
  install(sig, on_stop_signal, SA_NODEFER | SA_RESTART, nullptr);
  // The kernel drops the stop for a process group that no shell watches; either way the
  // program goes on here and needs raw mode and a repaint.
  if (const EmergencyRestore* restore = active_restore.load()) {
    restore->enter_raw();
    restore->wake(kWakeContinue);
  }
  errno = saved_errno;
}

// SIGCONT: back to raw mode at once (so no typed key echoes), and a full repaint outside.
void on_continue_signal(int) {
  const int saved_errno = errno;
  if (const EmergencyRestore* restore = active_restore.load()) {
    restore->enter_raw();
    restore->wake(kWakeContinue);
  }
  errno = saved_errno;
}

// SIGWINCH: only a note for next(); the size is read and the screen repainted outside.
void on_resize_signal(int) {
  const int saved_errno = errno;
  if (const EmergencyRestore* restore = active_restore.load()) restore->wake(kWakeResize);
  errno = saved_errno;
}

void install(int sig, void (*handler)(int), unsigned flags, struct sigaction* old) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = static_cast<int>(flags);
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, old);
}

struct HandledSignal {
  int sig;
  void (*handler)(int);
  unsigned flags;
};

constexpr std::array<HandledSignal, 8> kHandledSignals = {{
    {SIGINT, on_fatal_signal, SA_RESETHAND | SA_NODEFER},
    {SIGQUIT, on_fatal_signal, SA_RESETHAND | SA_NODEFER},
    {SIGABRT, on_fatal_signal, SA_RESETHAND | SA_NODEFER},
    {SIGTERM, on_fatal_signal, SA_RESETHAND | SA_NODEFER},
    {SIGHUP, on_fatal_signal, SA_RESETHAND | SA_NODEFER},
    {SIGTSTP, on_stop_signal, SA_NODEFER | SA_RESTART},
    {SIGCONT, on_continue_signal, SA_RESTART},
    {SIGWINCH, on_resize_signal, SA_RESTART},
}};

// ---- Raw mode ----------------------------------------------------------------------------

termios raw_settings(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter arrives as CR, not turned into NL
  t.c_iflag &= ~static_cast<tcflag_t>(IXON);    // Ctrl-S and Ctrl-Q are keys, not flow control
  t.c_iflag &= ~static_cast<tcflag_t>(BRKINT);  // a break does not raise SIGINT
  t.c_iflag &= ~static_cast<tcflag_t>(INPCK);   // no parity checking
  t.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all 8 bits of every byte (UTF-8)
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // bytes as typed, not lines
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the Screen echoes what is typed
  t.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl-V and Ctrl-O are keys
  // ISIG stays: Ctrl-C raises SIGINT and Ctrl-Z SIGTSTP. OPOST stays: every frame positions
  // the cursor itself, and a message on standard error keeps its line ends.
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;  // a read waits for one byte; next() polls before it reads
  t.c_cc[VTIME] = 0;
  return t;
}

long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace

// ---- The front end -----------------------------------------------------------------------

struct TerminalFrontEnd::Impl {
  explicit Impl(const Screen& s) : screen(s) {}

  const Screen& screen;
  EmergencyRestore emergency;
  // Set-up steps done, each undone by teardown behind its flag.
  bool have_settings = false;
  bool raw = false;
  bool handlers = false;
  std::array<struct sigaction, kHandledSignals.size()> old_actions{};
  int wake_read = -1;
  int wake_write = -1;
  bool finished = false;
  bool output_gone = false;

  FrontGrid front;
  std::string frame;  // the bytes of one frame; its capacity is kept from frame to frame
  bool too_small = false;

  std::array<unsigned char, 4096> input{};
  int input_size = 0;
  int input_pos = 0;
  bool input_ended = false;

  void set_up();
  void tear_down();
  void send(std::string_view bytes);
  void check_size();
  void show_too_small(int cols, int rows);
  void repaint_if_changed();
  void handle_wakeups();
  void dump_rows();
  int read_input(int timeout_ms);
};

void TerminalFrontEnd::Impl::send(std::string_view bytes) {
  if (output_gone || bytes.empty()) return;
  if (!write_all(STDOUT_FILENO, bytes.data(), bytes.size())) output_gone = true;
}

void TerminalFrontEnd::Impl::set_up() {
  frame.reserve(16384);
  have_settings = tcgetattr(STDIN_FILENO, &emergency.saved) == 0;
  emergency.raw = raw_settings(emergency.saved);
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read = fds[0];
    wake_write = fds[1];
  }
  emergency.wake_fd = wake_write;
  std::memcpy(emergency.text.data(), kCursorBelowScreen.data(), kCursorBelowScreen.size());
  emergency.text_size = kCursorBelowScreen.size();
  if (!have_settings) return;

  active_restore.store(&emergency);
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const HandledSignal& h = kHandledSignals[i];
    install(h.sig, h.handler, h.flags, &old_actions[i]);
    // A signal the caller chose to ignore (nohup, a background start) stays ignored.
    if (old_actions[i].sa_handler == SIG_IGN) sigaction(h.sig, &old_actions[i], nullptr);
  }
  for (std::size_t i = 0; i < EmergencyRestore::kFaultSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = on_fault_signal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(EmergencyRestore::kFaultSignals[i], &action, &emergency.fault_previous[i]);
  }
  handlers = true;
  raw = tcsetattr(STDIN_FILENO, TCSAFLUSH, &emergency.raw) == 0;
  check_size();
}

// Undoes each step that was done; safe to run twice and after a failed set-up.
void TerminalFrontEnd::Impl::tear_down() {
  if (raw) {
    send(finished ? kShowCursor : kCursorBelowScreen);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &emergency.saved);
    raw = false;
  }
  if (handlers) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
      sigaction(kHandledSignals[i].sig, &old_actions[i], nullptr);
    }
    for (std::size_t i = 0; i < EmergencyRestore::kFaultSignals.size(); ++i) {
      sigaction(EmergencyRestore::kFaultSignals[i], &emergency.fault_previous[i], nullptr);
    }
    handlers = false;
  }
  active_restore.store(nullptr);
  if (wake_read >= 0) close(wake_read);
  if (wake_write >= 0) close(wake_write);
  wake_read = wake_write = emergency.wake_fd = -1;
}

// Reads the size; a terminal too small gets the notice, one large enough a full repaint.
void TerminalFrontEnd::Impl::check_size() {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  invalidate(front);
  too_small = known && (size.ws_col < kCols || size.ws_row < kRows);
  if (too_small) {
    show_too_small(size.ws_col, size.ws_row);
  } else {
    repaint_if_changed();
  }
}

void TerminalFrontEnd::Impl::show_too_small(int cols, int rows) {
  frame.clear();
  frame += "\x1b[0m\x1b[H\x1b[2J\x1b[?25lneeds a terminal of at least 80 x 25; this one is ";
  frame += std::to_string(cols) + " x " + std::to_string(rows);
  send(frame);
}

void TerminalFrontEnd::Impl::repaint_if_changed() {
  if (too_small) return;
  frame.clear();
  render_frame(screen, front, frame);
  send(frame);
}

// Takes the notes the signal handlers left in the self-pipe.
void TerminalFrontEnd::Impl::handle_wakeups() {
  if (wake_read < 0) return;
  bool woken = false;
  char notes[64];
  while (read(wake_read, notes, sizeof notes) > 0) woken = true;
  // A resize and a continue both need the size read again and every cell sent again.
  if (woken) check_size();
}

// The last screen as plain lines, for a terminal too small to show it in place.
void TerminalFrontEnd::Impl::dump_rows() {
  int last = kRows;
  while (last > 0 && screen.row_text(last).empty()) --last;
  frame.assign("\x1b[0m\x1b[H\x1b[2J");
  for (int row = 1; row <= last; ++row) frame += screen.row_text(row) + "\r\n";
  frame += kShowCursor;
  send(frame);
}

int TerminalFrontEnd::Impl::read_input(int timeout_ms) {
  const long deadline = now_ms() + timeout_ms;
  for (;;) {
    const long left = timeout_ms < 0 ? -1 : deadline - now_ms();
    if (timeout_ms >= 0 && left < 0) return kTimeout;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_read, POLLIN, 0}};
    const int ready = poll(fds, wake_read >= 0 ? 2 : 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) return kTimeout;
    if (fds[1].revents != 0) handle_wakeups();
    if (fds[0].revents == 0) continue;
    const ssize_t got = read(STDIN_FILENO, input.data(), input.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    input_size = static_cast<int>(got);
    input_pos = 1;
    return input[0];
  }
  input_ended = true;
  return kEnd;
}

TerminalFrontEnd::TerminalFrontEnd(const Screen& screen) : impl_(std::make_unique<Impl>(screen)) {
  impl_->set_up();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  restore();
}

void TerminalFrontEnd::present() {
  impl_->handle_wakeups();
  impl_->repaint_if_changed();
}

void TerminalFrontEnd::bell() {
  impl_->send("\a");
}

void TerminalFrontEnd::finish() {
  if (impl_->finished) return;
  impl_->handle_wakeups();
  if (impl_->too_small) {
    impl_->dump_rows();
  } else {
    impl_->repaint_if_changed();
    impl_->send(kCursorBelowScreen);
  }
  impl_->finished = true;
}

int TerminalFrontEnd::next(int timeout_ms) {
  Impl& d = *impl_;
  if (d.input_pos < d.input_size) return d.input[d.input_pos++];
  if (d.input_ended) return kEnd;
  return d.read_input(timeout_ms);
}

void TerminalFrontEnd::restore() {
  impl_->tear_down();
}

}  // namespace platform
