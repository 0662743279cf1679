#include "platform/files/new_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"

namespace platform {
namespace {

using testing_support::ScratchFolder;
using testing_support::WorkingFolder;
using Names = std::set<std::string>;

// Content written in two halves; between them something may happen to the program.
class TwoHalves final : public FileContent {
 public:
  TwoHalves(std::string extension, std::string text) : extension_(extension), text_(text) {}
  std::string_view extension() const override { return extension_; }
  int write_to(int fd) const override {
    const std::size_t half = text_.size() / 2;
    if (write(fd, text_.data(), half) != static_cast<ssize_t>(half)) return errno;
    if (between) between();
    if (fail_after_half != 0) return fail_after_half;
    const std::size_t rest = text_.size() - half;
    if (write(fd, text_.data() + half, rest) != static_cast<ssize_t>(rest)) return errno;
    return 0;
  }
  void (*between)() = nullptr;
  int fail_after_half = 0;

 private:
  std::string extension_;
  std::string text_;
};

const TemporaryFiles kBothKinds[] = {TemporaryFiles::kUnnamedWhereItCan, TemporaryFiles::kNamed};

struct Pair {
  TwoHalves picture{".png", std::string(5000, 'p')};
  TwoHalves table{".csv", "K,X,Y\n1,2,3\n"};
  std::vector<const FileContent*> files() const { return {&picture, &table}; }
};

TEST(PublishNewFiles, TheFirstNameUnderWhichNoFileOfTheSetExists) {
  for (const TemporaryFiles kind : kBothKinds) {
    ScratchFolder folder;
    WorkingFolder here(folder.path());
    ASSERT_TRUE(here.ok());
    Pair pair;
    Published p = publish_new_files("plot", pair.files(), 1, kind);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.name.view(), "plot");
    EXPECT_EQ(p.number, 1);
    EXPECT_EQ(folder.read("plot.png"), std::string(5000, 'p'));
    EXPECT_EQ(folder.read("plot.csv"), "K,X,Y\n1,2,3\n");
    // A file of either name, also a dangling link, takes the number.
    ASSERT_EQ(symlink("nowhere", "plot-2.csv"), 0);
    std::FILE* other = std::fopen("plot-3.png", "w");
    ASSERT_NE(other, nullptr);
    std::fclose(other);
    p = publish_new_files("plot", pair.files(), 1, kind);
    EXPECT_EQ(p.error, 0);
    EXPECT_EQ(p.name.view(), "plot-4");
    EXPECT_EQ(folder.read("plot.png"), std::string(5000, 'p'));  // nothing replaced
    EXPECT_EQ(folder.read("plot-3.png"), "");
    EXPECT_EQ(folder.names(), (Names{"plot.png", "plot.csv", "plot-2.csv", "plot-3.png",
                                     "plot-4.png", "plot-4.csv"}));
    // The search can start further on.
    p = publish_new_files("plot", pair.files(), 7, kind);
    EXPECT_EQ(p.name.view(), "plot-7");
    EXPECT_EQ(p.number, 7);
  }
}

// The files get the mode of any new file (0666 less the umask), not a temporary file's 0600.
TEST(PublishNewFiles, FilesHaveTheModeOfNewFiles) {
  for (const TemporaryFiles kind : kBothKinds) {
    ScratchFolder folder;
    WorkingFolder here(folder.path());
    const mode_t before = umask(022);
    Pair pair;
    EXPECT_EQ(publish_new_files("m", pair.files(), 1, kind).error, 0);
    umask(before);
    struct stat st;
    ASSERT_EQ(stat("m.csv", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
  }
}

// A failure while a file is written, or a name that is taken each time a file is to get it
// (two files of the set want the same name), leaves the folder as it was: no file of the set,
// no temporary file.
TEST(PublishNewFiles, AFailureLeavesNothing) {
  for (const TemporaryFiles kind : kBothKinds) {
    ScratchFolder folder;
    WorkingFolder here(folder.path());
    Pair pair;
    pair.table.fail_after_half = ENOSPC;
    EXPECT_EQ(publish_new_files("plot", pair.files(), 1, kind).error, ENOSPC);
    EXPECT_EQ(folder.names(), Names{});

    TwoHalves again{".png", "twice"};
    const std::vector<const FileContent*> same{&pair.picture, &again};
    const Published p = publish_new_files("plot", same, kMaxFileNumber - 3, kind);
    EXPECT_EQ(p.error, EEXIST);
    EXPECT_EQ(folder.names(), Names{});
  }
}

TEST(PublishNewFiles, AReadOnlyFolderTakesNothing) {
  for (const TemporaryFiles kind : kBothKinds) {
    ScratchFolder folder;
    if (!folder.make_read_only()) GTEST_SKIP() << "cannot make a folder read-only here";
    WorkingFolder here(folder.path());
    Pair pair;
    const int error = publish_new_files("plot", pair.files(), 1, kind).error;
    EXPECT_TRUE(error == EROFS || error == EACCES) << error;
    EXPECT_EQ(folder.names(), Names{});
  }
}

// Runs the publishing in a child whose first file is interrupted between its halves by
// `signal`; returns how the child ended.
int interrupted_child(const ScratchFolder& folder, TemporaryFiles kind, void (*between)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(90);
    Pair pair;
    pair.picture.between = between;
    const Published p = publish_new_files("plot", pair.files(), 1, kind);
    _exit(p.error == 0 ? 0 : 91);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// A signal that ends the program, coming in the middle of the writing, waits until the set is
// whole and published; then it ends the program as ever.
TEST(PublishNewFiles, ASignalInTheMiddleActsWhenTheSetIsDone) {
  for (const TemporaryFiles kind : kBothKinds) {
    for (const auto between :
         {+[] { raise(SIGTERM); }, +[] { raise(SIGINT); }, +[] { raise(SIGHUP); }}) {
      ScratchFolder folder;
      const int status = interrupted_child(folder, kind, between);
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(folder.names(), (Names{"plot.png", "plot.csv"}));
      EXPECT_EQ(folder.read("plot.png"), std::string(5000, 'p'));
      EXPECT_EQ(folder.read("plot.csv"), "K,X,Y\n1,2,3\n");
    }
  }
}

// Even a signal that cannot wait leaves no part of a file behind where files start unnamed.
TEST(PublishNewFiles, AKillInTheMiddleLeavesNothingOfUnnamedFiles) {
  ScratchFolder folder;
  const int status =
      interrupted_child(folder, TemporaryFiles::kUnnamedWhereItCan, [] { raise(SIGKILL); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(folder.names(), Names{});
}

}  // namespace
}  // namespace platform
