#include "platform/input/fd_source.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/held_signals.h"
#include "platform/input/clock.h"

namespace platform {

int FdSource::next(int timeout_ms) {
  if (pos_ < size_) return buffer_[pos_++];
  if (ended_) return kEnd;
  return fill(timeout_ms);
}

void FdSource::supply(std::string_view bytes) {
  if (bytes.empty()) return;
  std::copy(buffer_.begin() + pos_, buffer_.begin() + size_, buffer_.begin());
  size_ -= pos_;
  pos_ = 0;
  const std::size_t room = buffer_.size() - static_cast<std::size_t>(size_);
  const std::size_t taken = std::min(room, bytes.size());
  std::copy_n(bytes.begin(), taken, buffer_.begin() + size_);
  size_ += static_cast<int>(taken);
}

// Waits for the next block until the deadline; a wake-up in between is passed on and the wait
// goes on. An error or the end of the input ends it for good.
int FdSource::fill(int timeout_ms) {
  const long deadline = monotonic_ms() + timeout_ms;
  for (;;) {
    const long left = timeout_ms < 0 ? -1 : deadline - monotonic_ms();
    if (timeout_ms >= 0 && left < 0) return kTimeout;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    // SIGTSTP held from the end of the wait through the read after it. The stop handler of a
    // terminal takes the typed bytes not yet read (so that the shell does not read them);
    // held, it runs only inside the wait, never between a wait that saw bytes and the read of
    // them, which would then wait for the next key.
    const HeldSignals held(signal_set({SIGTSTP}));
    const timespec wait{left / 1000, (left % 1000) * 1000000};
    const int ready = ppoll(fds, wake_fd_ >= 0 ? 2 : 1, left < 0 ? nullptr : &wait, &held.before());
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) return kTimeout;
    if (wake_fd_ >= 0 && fds[1].revents != 0 && listener_ != nullptr) {
      listener_->woken();
      if (pos_ < size_) return buffer_[pos_++];
    }
    if (fds[0].revents == 0) continue;
    const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    size_ = static_cast<int>(got);
    pos_ = 1;
    return buffer_[0];
  }
  ended_ = true;
  return kEnd;
}

}  // namespace platform
