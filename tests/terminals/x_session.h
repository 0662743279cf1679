// A virtual X server (Xvfb) with one terminal window on it, for the tests that run a program
// in a real terminal: the keys go in through the X server as a user's would (xdotool), and
// screenshots of the window (ImageMagick's import) show what the terminal draws. Every wait
// has a deadline; nothing sleeps a fixed time for something to happen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace x11 {

inline constexpr int kDeadlineMs = 20000;

long now_ms();
void pause_ms(long ms);

// A child process with the X display in its environment (DISPLAY and the `environment`
// entries "NAME=value" set, "NAME" removed); killed and reaped when it goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& display,
        const std::vector<std::string>& environment = {}, int keep_fd = -1, int stdout_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Waits for the end; false when it has not come by the deadline.
  bool wait(int timeout_ms, int* status = nullptr);

 private:
  int pid_ = -1;
  bool ended_ = false;
};

// Runs a command to its end and returns what it wrote; empty after the deadline.
std::string output_of(const std::vector<std::string>& argv, const std::string& display,
                      int timeout_ms = kDeadlineMs);

// A screenshot: width, height, RGB.
struct Shot {
  int width = 0;
  int height = 0;
  std::string rgb;
  // The pixel's grey level, 0 to 255: the mean of its channels.
  int grey(int x, int y) const;
  // The pixel is bright (a white foreground on black), or at least dimly lit (ink).
  bool lit(int x, int y, int threshold = 128) const { return grey(x, y) >= threshold; }
  // Saves the shot as a binary PPM under $TMPDIR (or /tmp) and returns its path.
  std::string save(const std::string& name) const;
};

class XSession {
 public:
  // Starts Xvfb on a free display; `started()` false when it cannot start.
  XSession();
  bool started() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

  // Waits for a visible window that `xdotool search` finds with `search` (say {"--classname",
  // "toolkit-e2e"}) and takes it for the screenshots and keys; false when none comes.
  bool find_window(const std::vector<std::string>& search);
  // A screenshot of the window; width 0 when none can be taken (yet).
  Shot screenshot() const;
  // Waits until the window gives a screenshot with something drawn in it, and keeps that
  // screenshot in `drawn` when given.
  bool wait_drawn(Shot* drawn = nullptr) const;
  // xdotool with these arguments, on this display.
  void xdotool(const std::vector<std::string>& args) const;
  // Types text (with "\r" for Enter) into the window that has the pointer.
  void type(const std::string& text) const;

 private:
  std::unique_ptr<Child> xvfb_;
  std::string display_;
  std::string window_;
};

}  // namespace x11
