#include "platform/input/fd_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/input/clock.h"

namespace platform {

int FdSource::next(int timeout_ms) {
  if (pos_ < size_) return buffer_[pos_++];
  if (ended_) return kEnd;
  return fill(timeout_ms);
}

// Waits for the next block until the deadline; a wake-up in between is passed on and the wait
// goes on. An error or the end of the input ends it for good.
int FdSource::fill(int timeout_ms) {
  const long deadline = monotonic_ms() + timeout_ms;
  for (;;) {
    const long left = timeout_ms < 0 ? -1 : deadline - monotonic_ms();
    if (timeout_ms >= 0 && left < 0) return kTimeout;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
    const int ready = poll(fds, wake_fd_ >= 0 ? 2 : 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if (ready == 0) return kTimeout;
    if (wake_fd_ >= 0 && fds[1].revents != 0 && listener_ != nullptr) listener_->woken();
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
