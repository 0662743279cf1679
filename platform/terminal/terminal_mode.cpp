// Raw mode and the signal handlers that give the terminal back. The file reads from the bottom
// up: what a handler may touch, the handlers, raw mode, then the owner of it all.
#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/files/fd_write.h"
#include "platform/files/held_signals.h"

namespace platform {

namespace {

// ---- The emergency restore ---------------------------------------------------------------

// Everything a signal handler needs to give the terminal back, prepared before any handler is
// installed: the original settings, the raw settings, and the bytes to write first. Only
// async-signal-safe calls touch it from a handler.
// The keys typed before a stop that the program had not read, taken by the stop handler.
struct KeptKeys {
  std::array<char, TerminalMode::kMaxKeptKeys> bytes{};
  std::size_t count = 0;
};

struct EmergencyRestore {
  termios saved{};
  termios raw{};
  int tty_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  int wake_fd = -1;  // the write end of the self-pipe
  std::array<char, TerminalMode::kMaxRestoreText> text{};
  std::size_t text_size = 0;

  void restore_terminal() const {
    write_all(out_fd, text.data(), text_size);
    tcsetattr(tty_fd, TCSAFLUSH, &saved);
  }
  void enter_raw() const { tcsetattr(tty_fd, TCSAFLUSH, &raw); }
  // Reads what waits on the terminal into `kept`, without waiting: raw mode has NOFLSH, so
  // that Ctrl-Z left it there, and the shell would read it next.
  void keep_typed_keys() const {
    pollfd waiting{tty_fd, POLLIN, 0};
    while (kept->count < kept->bytes.size() && poll(&waiting, 1, 0) == 1 &&
           (waiting.revents & POLLIN) != 0) {
      const ssize_t got =
          read(tty_fd, kept->bytes.data() + kept->count, kept->bytes.size() - kept->count);
      if (got <= 0) break;
      kept->count += static_cast<std::size_t>(got);
    }
  }
  KeptKeys* kept = nullptr;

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

// Signal handlers cannot be given an argument, so the one live owner publishes its restore here
// while it owns the terminal; this is the only mutable state outside the owner.
std::atomic<const EmergencyRestore*> active_restore{nullptr};

constexpr char kWakeResize = 'w';
constexpr char kWakeContinue = 'c';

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

// SIGTSTP: keep the keys not yet read, restore and stop; the shell gets its terminal back.
// SIGCONT does the rest.
void on_stop_signal(int sig) {
  const int saved_errno = errno;
  if (const EmergencyRestore* restore = active_restore.load()) {
    restore->keep_typed_keys();
    restore->restore_terminal();
  }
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

// SIGWINCH: only a note for the main loop; the size is read and the screen repainted outside.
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
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the program echoes what is typed
  t.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl-V and Ctrl-O are keys
  // ISIG stays: Ctrl-C raises SIGINT and Ctrl-Z SIGTSTP. OPOST stays: every frame positions
  // the cursor itself, and a message on standard error keeps its line ends.
  t.c_lflag |= NOFLSH;  // a key typed before Ctrl-Z stays, for the stop handler to keep
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;  // a read waits for one byte; the reader polls before it reads
  t.c_cc[VTIME] = 0;
  return t;
}

// The handled signals, held while the emergency restore is changed so that no handler sees it
// half written.
sigset_t handled_set() {
  sigset_t all;
  sigemptyset(&all);
  for (const HandledSignal& h : kHandledSignals) sigaddset(&all, h.sig);
  return all;
}

}  // namespace

// ---- The owner ---------------------------------------------------------------------------

struct TerminalMode::Impl {
  EmergencyRestore emergency;
  KeptKeys kept;
  // Set-up steps done, each undone by restore() behind its flag.
  bool raw = false;
  bool handlers = false;
  std::array<struct sigaction, kHandledSignals.size()> old_actions{};
  int wake_read = -1;
  int wake_write = -1;

  void set_up();
};

void TerminalMode::Impl::set_up() {
  if (tcgetattr(emergency.tty_fd, &emergency.saved) != 0) return;
  emergency.raw = raw_settings(emergency.saved);
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wake_read = fds[0];
    wake_write = fds[1];
  }
  emergency.wake_fd = wake_write;
  emergency.kept = &kept;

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
  raw = tcsetattr(emergency.tty_fd, TCSAFLUSH, &emergency.raw) == 0;
}

TerminalMode::TerminalMode(int tty_fd, int out_fd) : impl_(std::make_unique<Impl>()) {
  impl_->emergency.tty_fd = tty_fd;
  impl_->emergency.out_fd = out_fd;
  impl_->set_up();
}

TerminalMode::~TerminalMode() {
  restore();
}

bool TerminalMode::raw() const {
  return impl_->raw;
}

int TerminalMode::wake_fd() const {
  return impl_->wake_read;
}

TerminalMode::Wakeups TerminalMode::take_wakeups() {
  Wakeups wakeups;
  if (impl_->wake_read < 0) return wakeups;
  {
    const HeldSignals held(handled_set());
    KeptKeys& kept = impl_->kept;
    std::memcpy(wakeups.keys.data(), kept.bytes.data(), kept.count);
    wakeups.key_count = kept.count;
    kept.count = 0;
  }
  char notes[64];
  for (ssize_t got; (got = read(impl_->wake_read, notes, sizeof notes)) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      if (notes[i] == kWakeResize) wakeups.resized = true;
      if (notes[i] == kWakeContinue) wakeups.continued = true;
    }
  }
  return wakeups;
}

void TerminalMode::set_restore_text(std::string_view text) {
  EmergencyRestore& e = impl_->emergency;
  const std::size_t size = std::min(text.size(), e.text.size());
  const HeldSignals held(handled_set());
  std::memcpy(e.text.data(), text.data(), size);
  e.text_size = size;
}

// Undoes each step that was done; safe to run twice and after a failed set-up.
void TerminalMode::restore() {
  Impl& d = *impl_;
  if (d.raw) {
    tcsetattr(d.emergency.tty_fd, TCSAFLUSH, &d.emergency.saved);
    d.raw = false;
  }
  if (d.handlers) {
    for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
      sigaction(kHandledSignals[i].sig, &d.old_actions[i], nullptr);
    }
    for (std::size_t i = 0; i < EmergencyRestore::kFaultSignals.size(); ++i) {
      sigaction(EmergencyRestore::kFaultSignals[i], &d.emergency.fault_previous[i], nullptr);
    }
    d.handlers = false;
  }
  active_restore.store(nullptr);
  if (d.wake_read >= 0) close(d.wake_read);
  if (d.wake_write >= 0) close(d.wake_write);
  d.wake_read = d.wake_write = d.emergency.wake_fd = -1;
}

}  // namespace platform
