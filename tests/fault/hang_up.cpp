/*
 * Walks /proc/self/fd for the one descriptor that is a pty master and puts /dev/null under the
 * same number, so whoever still holds that number reads end of file instead of hitting a closed or
 * reused descriptor.
 */
#include "tests/fault/hang_up.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace fault {

namespace {

bool is_pty_master(int fd) {
  char link[256];
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = readlink(path.c_str(), link, sizeof link);
  // readlink writes no terminating zero, so its returned size bounds the comparison.
  return size > 0 && std::string_view(link, static_cast<std::size_t>(size)) == "/dev/ptmx";
}

}  // namespace

bool close_terminal_side() {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return false;
  int master = -1;
  int found = 0;
  while (const dirent* entry = readdir(folder)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd != dirfd(folder) && is_pty_master(fd)) {
      master = fd;
      ++found;
    }
  }
  closedir(folder);
  if (found != 1) return false;
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null < 0) return false;
  const bool replaced = dup2(null, master) == master;  // closes the master in the same step
  close(null);
  return replaced;
}

}  // namespace fault
