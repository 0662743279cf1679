// Folders for the tests of the files the programs write: a fresh one under $TMPDIR, removed
// with what it holds at the end; while a WorkingFolder stands it is the current folder. A
// folder can be made read-only (chmod for an ordinary user; for root, whom no mode stops, a
// read-only tmpfs mounted on it) or full (a tmpfs of one page, for root only).
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace testing_support {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/toolkit-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    if (mounted_) umount(path_.c_str());
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // The names of the files in the folder, hidden ones included.
  std::set<std::string> names() const {
    std::set<std::string> found;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(path_, ignored))
      found.insert(e.path().filename().string());
    return found;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // False when this user cannot make it so (root without the right to mount).
  bool make_read_only() {
    if (geteuid() != 0) return chmod(path_.c_str(), 0555) == 0;
    return mount_tmpfs(MS_RDONLY, "size=64k");
  }
  bool make_full() { return geteuid() == 0 && mount_tmpfs(0, "size=4k"); }

 private:
  bool mount_tmpfs(unsigned long flags, const char* options) {
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", flags, options) == 0;
    return mounted_;
  }

  std::string path_;
  bool mounted_ = false;
};

// Makes `folder` the current folder while it stands.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : home_(open(".", O_RDONLY | O_DIRECTORY)) {
    ok_ = chdir(folder.c_str()) == 0;
  }
  ~WorkingFolder() {
    if (home_ >= 0) {
      if (fchdir(home_) != 0) std::abort();
      close(home_);
    }
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  int home_;
  bool ok_ = false;
};

}  // namespace testing_support
