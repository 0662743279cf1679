// The buffered reader of key bytes from a file descriptor that both front ends use.
#pragma once

#include <array>
#include <string_view>

#include "platform/input/key_source.h"

namespace platform {

// Told when the wake descriptor of an FdSource has something to say.
class WakeListener {
 public:
  virtual ~WakeListener() = default;
  virtual void woken() = 0;
};

// Key bytes from a file descriptor, read in blocks. While it waits for a byte it can also watch
// a second descriptor (a self-pipe that signal handlers write to) and tell its listener when
// that one is readable, without giving up the wait.
class FdSource : public KeySource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  // Watches `wake_fd` (-1: none); `listener` is told each time it is readable.
  void watch(int wake_fd, WakeListener* listener) {
    wake_fd_ = wake_fd;
    listener_ = listener;
  }
  int next(int timeout_ms) override;
  // Bytes of the descriptor that were read elsewhere (the keys a stop handler kept), given out
  // after those already read and before any read later; what does not fit is dropped.
  void supply(std::string_view bytes);

 private:
  int fill(int timeout_ms);

  int fd_;
  int wake_fd_ = -1;
  WakeListener* listener_ = nullptr;
  bool ended_ = false;
  std::array<unsigned char, 4096> buffer_{};
  int size_ = 0;
  int pos_ = 0;
};

}  // namespace platform
