/*
 * Sends a buffer by advancing pointer and remaining size together, so each retry resumes at the
 * first unsent byte.
 */
#include "platform/files/fd_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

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
      // Waits without a time limit; the result can be ignored because the next write decides.
      poll(&p, 1, -1);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace platform
