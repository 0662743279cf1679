/*
 * Opens a data file with POSIX calls, sorts failures into outcomes with fixed messages, and feeds
 * the bytes to read_points. read_data_file drives the sequence and ends the program at the first
 * failure. DataFile owns one descriptor; fd_ is -1 while none is open, and a failed open leaves it
 * so.
 */
#include "scatterview/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>

namespace scatterview {

namespace {

// Whether the directory part of `path` (all before its last '/') exists as a directory; a name
// without a '/' lies in the current directory, which exists.
bool directory_part_exists(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A slash at position 0 leaves an empty directory part, which stat would refuse although the
  // root exists.
  if (slash == std::string::npos || slash == 0) return true;
  struct stat info {};
  return ::stat(path.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

OpenOutcome outcome_of_errno(int error, const std::string& path) {
  switch (error) {
    case ENOENT:
      // ENOENT comes for a missing file and for a missing directory alike, so the directory part
      // is looked up to tell them apart.
      return directory_part_exists(path) ? OpenOutcome::kFileNotFound : OpenOutcome::kPathNotFound;
    case ENOTDIR:
      return OpenOutcome::kPathNotFound;
    case ENAMETOOLONG:
      return OpenOutcome::kBadName;
    default:
      return OpenOutcome::kAccessError;
  }
}

}  // namespace

OpenOutcome DataFile::open(std::string_view name) {
  close();
  // c_str() would end at the NUL, and the system would open a shorter name than the one given.
  if (name.empty() || name.find('\0') != std::string_view::npos) return OpenOutcome::kBadName;
  const std::string path(name);
  // O_NONBLOCK keeps open from waiting for the writer of a FIFO; reading then blocks again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return outcome_of_errno(errno, path);
  struct stat info {};
  // A read-only open of a directory succeeds, so directories have to be turned away here.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return OpenOutcome::kAccessError;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Stored only once the checks have passed; the failing branch above closes fd itself.
  fd_ = fd;
  return OpenOutcome::kOk;
}

long DataFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    // EINTR means a signal came before any byte was read, so nothing is lost by reading again.
    if (errno != EINTR) return kFailed;
  }
}

void DataFile::close() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting to -1 makes a second close harmless, as when the destructor follows an explicit
  // close().
  fd_ = -1;
}

std::string_view failure_message(OpenOutcome outcome) {
  switch (outcome) {
    case OpenOutcome::kOk:
      return "";
    case OpenOutcome::kBadName:
      return "Bad file name or number";
    case OpenOutcome::kFileNotFound:
      return "File not found";
    case OpenOutcome::kPathNotFound:
      return "Path not found";
    case OpenOutcome::kAccessError:
      return "Path/File access error";
  }
  return "";
}

std::string_view failure_message(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::kOk:
      return "";
    case ReadOutcome::kPastEnd:
      return "Input past end of file";
    case ReadOutcome::kOverflow:
      return "Overflow";
    case ReadOutcome::kReadFailure:
      return "Device I/O error";
  }
  return "";
}

void read_data_file(console::Console& console, ScatterviewState& state, std::string_view name) {
  DataFile file;
  const OpenOutcome opened = file.open(name);
  if (opened != OpenOutcome::kOk) console.fatal_error(failure_message(opened));

  // atan(1) is a quarter of pi; the float argument keeps the whole computation in single
  // precision.
  state.pi = 4.0f * std::atan(1.0f);

  const ReadOutcome read = read_points(file, state.PlotPoints);
  file.close();
  if (read != ReadOutcome::kOk) console.fatal_error(failure_message(read));
}

}  // namespace scatterview
