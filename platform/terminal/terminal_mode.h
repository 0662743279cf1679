// The terminal (standard input, for a program) while a program owns it: raw mode (no echo, no line
// buffering, signals kept), the signal handlers that give the terminal back on every way out
// (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP, SIGABRT, a crash; Ctrl-Z gives it back and stops, SIGCONT takes
// it again, the keys typed before the stop kept), and a self-pipe through which the handlers tell
// the main loop of a resize or a continue. Both the terminal front end and a stream front end that
// reads a terminal use it.
#pragma once

#include <unistd.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

class TerminalMode {
 public:
  // The most bytes written to standard output when a handler gives the terminal back: room for
  // the removal of an image and the whole screen as text.
  static constexpr std::size_t kMaxRestoreText = 32768;

  // The most typed bytes kept across a stop.
  static constexpr std::size_t kMaxKeptKeys = 256;

  struct Wakeups {
    bool resized = false;
    bool continued = false;
    // The keys typed before a stop that had not been read: taken from the terminal before the
    // shell gets it, to be read first after the continue.
    std::array<char, kMaxKeptKeys> keys{};
    std::size_t key_count = 0;
    std::string_view kept_keys() const { return {keys.data(), key_count}; }
  };

  // Takes over the terminal on `tty_fd` when it is one, the handlers writing their restore text
  // to `out_fd`; does nothing otherwise.
  explicit TerminalMode(int tty_fd = STDIN_FILENO, int out_fd = STDOUT_FILENO);
  // Gives the terminal back (restore()).
  ~TerminalMode();

  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Whether raw mode was entered.
  bool raw() const;
  // The read end of the self-pipe (-1 when there is none), to be watched beside the input.
  int wake_fd() const;
  // The notes the handlers have left since the last call.
  Wakeups take_wakeups();

  // The bytes (at most kMaxRestoreText) a handler writes to standard output before it gives the
  // terminal back, for instance to show the cursor again; none by default.
  void set_restore_text(std::string_view text);

  // Puts the terminal's settings and the signal handlers back as they were found; safe to call
  // more than once. Writes nothing.
  void restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
