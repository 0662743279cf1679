/*
 * Hands out buffered bytes one at a time and waits in poll for the next block once they run out;
 * end of input or a failed read is remembered in ended_.
 */
#include "platform/fd_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int FdSource::next(int timeout_ms) {
  if (pos_ < size_) return buffer_[pos_++];
  if (ended_) return kEnd;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return kTimeout;
    const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      ended_ = true;
      return kEnd;
    }
    size_ = static_cast<int>(got);
    // Byte 0 is returned directly below.
    pos_ = 1;
    return buffer_[0];
  }
}

}  // namespace platform
