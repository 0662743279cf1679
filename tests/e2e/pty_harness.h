// Runs a built program of the toolkit in a pseudo-terminal whose output is interpreted by a
// real terminal emulator (libvterm), so that a test sees the screen a user would see. Every
// wait has a deadline and ends early once its condition holds; nothing sleeps a fixed time.
#pragma once

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/picture_choice.h"
#include "testing/image_terminal.h"

struct VTerm;
struct VTermScreen;

namespace e2e {

// Generous, so that the sanitizer builds pass too; a passing wait returns as soon as it can.
inline constexpr int kDeadlineMs = 10000;

// The path of a built program: $TOOLKIT_BIN/<name>; empty when it has not been built.
std::string program_path(const std::string& name);

// What the emulator reports besides the screen's cells.
struct TerminalEvents {
  bool cursor_visible = true;
  int bells = 0;
};

class PtySession {
 public:
  // How the program is started on the pty. kSessionLeader: it leads a session of its own.
  // kUnderShell: like a job of a shell, in a foreground process group of its own below a small
  // parent that mirrors its end; only there can Ctrl-Z really stop it (the kernel drops a stop
  // for a process group without a parent in the session).
  enum class Start { kSessionLeader, kUnderShell };

  struct Options {
    int cols = 80;
    int rows = 25;
    Start start = Start::kSessionLeader;
    // Changes to the program's environment, after the harness's own (TERM=xterm-256color and
    // LC_ALL=C.UTF-8, every other locale variable removed): "NAME=value" sets, "NAME" removes.
    std::vector<std::string> environment;
    // The cell size in pixels that the pty reports with its size (TIOCGWINSZ); none when 0.
    platform::CellSize cells{0, 0};
    // The terminal answers what libvterm answers (Device Attributes, as a VT100).
    bool answers = false;
  };

  // Starts the program at `path` on a pty of cols x rows; standard error goes to a pipe of
  // its own (error_output()).
  PtySession(const std::string& path, int cols = 80, int rows = 25,
             Start start = Start::kSessionLeader);
  PtySession(const std::string& path, const Options& options);
  // Kills the program if it still runs.
  ~PtySession();

  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Sends bytes as if typed.
  void type(std::string_view bytes);
  // Types a line and Enter.
  void type_line(std::string_view line) {
    type(line);
    type("\r");
  }

  // Takes the program's output until `done` holds, the program has exited and its output is
  // drained, or the deadline passes. Returns whether `done` holds.
  bool wait_until(const std::function<bool()>& done, int timeout_ms = kDeadlineMs);
  // Waits until `text` appears anywhere on the screen; blanks at its end are ignored, since a
  // row's trailing blanks cannot be seen.
  bool wait_for_text(std::string_view text, int timeout_ms = kDeadlineMs);
  // Waits until the program has ended and all its output has been shown.
  bool wait_exit(int timeout_ms = kDeadlineMs);

  // Takes the output until none has come for quiet_ms (or the deadline passes): the program
  // has finished its reaction to the last keys and waits again.
  void settle(int quiet_ms = 100, int timeout_ms = kDeadlineMs);

  bool exited() const { return exited_; }
  // The status from waitpid (use WIFEXITED, WEXITSTATUS, WIFSIGNALED, WTERMSIG).
  int wait_status() const { return status_; }

  // Sends a signal to the program (kUnderShell: to its process group).
  void send_signal(int sig);
  // Whether the program is stopped (kUnderShell only).
  bool program_stopped() const;
  // Waits until the program is stopped (kUnderShell only).
  bool wait_stopped(int timeout_ms = kDeadlineMs);
  // Blanks the emulator's screen, as a shell's output would overwrite it meanwhile.
  void clear_view();

  // Changes the pty's size; the program gets SIGWINCH.
  void resize(int cols, int rows);

  // Row r (1 = top) as UTF-8, trailing blanks dropped.
  std::string row(int r) const;
  // Every row, joined by '\n'; for failure messages and searches.
  std::string screen_text() const;
  int cursor_row() const;  // 1 = top
  int cursor_col() const;  // 1 = left
  bool cursor_visible() const { return events_.cursor_visible; }
  int bells() const { return events_.bells; }
  // Bytes the program has written to the terminal so far, and the bytes themselves.
  std::size_t bytes_received() const { return bytes_received_; }
  const std::string& output() const { return output_; }
  // The images the program's output has left on a terminal that shows sixel and kitty images
  // (in cells of the reported size, or of 8 x 16 pixels as the program takes them without
  // one): libvterm shows none.
  const platform::ImageTerminal& images() const { return *images_; }
  // Everything the program wrote to standard error so far.
  const std::string& error_output() const { return stderr_; }

  // The bytes typed that nobody had read when the program ended: what the shell would read.
  int input_left_at_exit() const { return input_left_; }

  // The pty's settings, read on the slave side: before the start, and now.
  const termios& settings_before() const { return before_; }
  termios settings_now() const;

 private:
  bool pump(int wait_ms);
  void check_exit();
  void drain();
  void take_output(const char* bytes, std::size_t size);
  winsize window_size(int cols, int rows) const;

  termios after_{};  // the settings read when the program ended
  int input_left_ = 0;
  int master_ = -1;
  int slave_ = -1;
  int stderr_fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  int rows_, cols_;
  Start start_;
  platform::CellSize cells_;
  termios before_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  TerminalEvents events_;
  std::size_t bytes_received_ = 0;
  std::string output_;
  std::string stderr_;
  std::unique_ptr<platform::ImageTerminal> images_;
  // An APC string (kitty graphics), which libvterm would print as text, is kept from it.
  enum class Apc { kText, kEsc, kInside, kInsideEsc } apc_ = Apc::kText;
};

// True when the two settings are the same byte for byte.
bool same_settings(const termios& a, const termios& b);

}  // namespace e2e
