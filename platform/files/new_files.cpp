#include "platform/files/new_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/held_signals.h"

namespace platform {

namespace {

constexpr std::size_t kMaxFiles = 4;

// The signals that end a program by default and can be caught or held, among them those that
// give the terminal back (Ctrl-C, Ctrl-\, SIGTERM, SIGHUP) and a write past the file size limit.
// While they are held a set of files is finished or taken back whole; they act right after.
sigset_t ending_signals() {
  return signal_set({SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ,
                     SIGVTALRM, SIGPROF});
}

// One temporary file in the current folder, open for writing. An unnamed one has no name until
// it is linked; a named one has a hidden name of its own, taken away again when it goes (it is
// moved to its name where the file system has no links, and then has no hidden name).
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (named_) unlink(name_.data());
  }

  // 0, or the errno of the failure.
  int create(TemporaryFiles how) {
    if (how == TemporaryFiles::kUnnamedWhereItCan) {
      fd_ = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
      if (fd_ >= 0) return 0;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      hidden_name(attempt);
      fd_ = open(name_.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) {
        named_ = true;
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  int fd() const { return fd_; }

  // Gives the file the name `name` unless a file of that name exists: 0, EEXIST, or the errno
  // of another failure.
  int publish(const char* name) {
    if (!named_) {
      std::array<char, 32> path;
      std::snprintf(path.data(), path.size(), "/proc/self/fd/%d", fd_);
      if (linkat(AT_FDCWD, path.data(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
      if (errno != ENOENT) return errno;
      // Without /proc: the same link by the descriptor itself, where that is allowed.
      return linkat(fd_, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0 ? 0 : errno;
    }
    if (link(name_.data(), name) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    // A file system without hard links: moved, still never over a file.
    if (renameat2(AT_FDCWD, name_.data(), AT_FDCWD, name, RENAME_NOREPLACE) != 0) return errno;
    named_ = false;
    return 0;
  }

  // Takes back the name given by publish, so that the file can be published under another
  // name: it keeps a hidden name of its own meanwhile (an unnamed file, once linked, cannot be
  // linked again after its last name has gone).
  void unpublish(const char* name) {
    if (named_) {
      unlink(name);
      return;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      hidden_name(attempt);
      if (renameat2(AT_FDCWD, name, AT_FDCWD, name_.data(), RENAME_NOREPLACE) == 0) {
        named_ = true;
        return;
      }
      if (errno != EEXIST) break;
    }
    unlink(name);
  }

 private:
  static constexpr int kAttempts = 100;

  void hidden_name(int attempt) {
    std::snprintf(name_.data(), name_.size(), ".plot-%ld-%d.tmp", static_cast<long>(getpid()),
                  attempt);
  }

  int fd_ = -1;
  bool named_ = false;  // the file has its own hidden name in the folder, to be taken away
  std::array<char, 48> name_{};
};

// STEM.EXT, or STEM-N.EXT from N = 2 on.
using FileName = std::array<char, FileStem::kMaxLength + 16>;

void make_stem(FileStem& out, std::string_view stem, int number) {
  const int written = number <= 1
                          ? std::snprintf(out.text.data(), out.text.size(), "%.*s",
                                          static_cast<int>(stem.size()), stem.data())
                          : std::snprintf(out.text.data(), out.text.size(), "%.*s-%d",
                                          static_cast<int>(stem.size()), stem.data(), number);
  out.length = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), out.text.size() - 1);
}

void make_name(FileName& out, const FileStem& stem, std::string_view extension) {
  std::snprintf(out.data(), out.size(), "%.*s%.*s", static_cast<int>(stem.length), stem.text.data(),
                static_cast<int>(extension.size()), extension.data());
}

// Whether a file (or a link, also a broken one) of that name exists: 1 yes, 0 no, or -errno.
int name_taken(const char* name) {
  struct stat st;
  if (fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) == 0) return 1;
  return errno == ENOENT ? 0 : -errno;
}

// The names are made lasting on the disk; the files' contents already are.
void sync_folder() {
  const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

Published publish_new_files(std::string_view stem, std::span<const FileContent* const> files,
                            int first_number, TemporaryFiles temporaries) {
  Published result;
  if (files.size() > kMaxFiles) {
    result.error = EINVAL;
    return result;
  }
  const HeldSignals held(ending_signals());
  std::array<TemporaryFile, kMaxFiles> temporary;
  for (std::size_t i = 0; i < files.size(); ++i) {
    int error = temporary[i].create(temporaries);
    if (error == 0) error = files[i]->write_to(temporary[i].fd());
    if (error == 0 && fsync(temporary[i].fd()) != 0) error = errno;
    if (error != 0) {
      result.error = error;
      return result;
    }
  }
  std::array<FileName, kMaxFiles> names;
  for (int number = std::max(first_number, 1); number <= kMaxFileNumber; ++number) {
    make_stem(result.name, stem, number);
    bool free = true;
    for (std::size_t i = 0; i < files.size() && free; ++i) {
      make_name(names[i], result.name, files[i]->extension());
      const int taken = name_taken(names[i].data());
      if (taken < 0) {
        result.error = -taken;
        return result;
      }
      free = taken == 0;
    }
    if (!free) continue;
    std::size_t published = 0;
    int error = 0;
    while (published < files.size() &&
           (error = temporary[published].publish(names[published].data())) == 0)
      ++published;
    if (published == files.size()) {
      sync_folder();
      result.number = number;
      return result;
    }
    // A file of that name came meanwhile, or the name could not be given: the files named so
    // far are taken back.
    for (std::size_t i = 0; i < published; ++i) temporary[i].unpublish(names[i].data());
    if (error != EEXIST) {
      result.error = error;
      return result;
    }
  }
  result.error = EEXIST;
  return result;
}

}  // namespace platform
