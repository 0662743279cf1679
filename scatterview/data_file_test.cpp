/*
 * Tests opening, reading and the fatal messages on real files, directories, a FIFO and system
 * devices. Opening is tested on DataFile directly. The whole read runs inside a scripted console,
 * which yields an exit status and a transcript to compare. The last test reads the sample files in
 * pairs that differ in their line ends.
 */
#include "scatterview/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "scatterview/test_files.h"
#include "testing/scripted_console.h"

namespace scatterview {
namespace {

using testing::ScratchDir;

TEST(DataFile, OpenTellsWhyANameCannotBeOpened) {
  const ScratchDir dir;
  dir.write("plain.dat", "1,2\r\n");
  // An existing subdirectory lets a missing file inside it be told from a missing directory.
  ASSERT_EQ(::mkdir(dir.name("sub").c_str(), 0755), 0);

  const struct {
    const char* name;
    // A std::string keeps its length, so the trailing NUL of that case reaches open; a char
    // pointer would lose it.
    std::string path;
    OpenOutcome outcome;
  } cases[] = {
      {"a file", dir.name("plain.dat"), OpenOutcome::kOk},
      {"empty name", "", OpenOutcome::kBadName},
      {"NUL in the name", dir.name("plain.dat") + std::string(1, '\0'), OpenOutcome::kBadName},
      {"name too long", dir.name(std::string(300, 'n')), OpenOutcome::kBadName},
      {"missing file", dir.name("missing.dat"), OpenOutcome::kFileNotFound},
      {"missing file in a subdirectory", dir.name("sub/missing.dat"), OpenOutcome::kFileNotFound},
      {"missing file without a directory", "scatterview-no-such-file.dat",
       OpenOutcome::kFileNotFound},
      {"missing directory", dir.name("nodir/plain.dat"), OpenOutcome::kPathNotFound},
      {"a file used as a directory", dir.name("plain.dat/x.dat"), OpenOutcome::kPathNotFound},
      {"a directory", dir.name("sub"), OpenOutcome::kAccessError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFile file;
    EXPECT_EQ(file.open(c.path), c.outcome);
  }
}

TEST(DataFile, AFileWithoutReadPermissionIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const ScratchDir dir;
  const std::string path = dir.write("locked.dat", "1,2\r\n");
  // Mode 0 bars the owner too, so open fails with EACCES, which falls to the default branch of
  // outcome_of_errno.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  DataFile file;
  EXPECT_EQ(file.open(path), OpenOutcome::kAccessError);
}

struct FileRun {
  int status;
  std::string transcript;
};

// read_data_file alone, with one key waiting for the fatal end.
FileRun run_read(ScatterviewState& state, const std::string& name) {
  console::testing::ScriptedConsole sc("x");
  const int status = sc.run([&](console::Console& c) { read_data_file(c, state, name); });
  return {status, sc.transcript()};
}

TEST(ReadDataFile, ReadsThePointsAndSetsPi) {
  const ScratchDir dir;
  const auto state = std::make_unique<ScatterviewState>();
  const FileRun run = run_read(*state, dir.write("data", testing::lines_i_2i()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, "");
  // This is the float nearest to pi, so the comparison can be exact.
  EXPECT_EQ(state->pi, 3.14159274f);
  EXPECT_EQ(state->PlotPoints[1].x, 1);
  // The 200th number lands here, so one item lost or added on the way would show.
  EXPECT_EQ(state->PlotPoints[100].y, 200);
}

TEST(ReadDataFile, EachFailureEndsWithItsMessage) {
  const ScratchDir dir;
  std::string n199;
  // One number short of the 200 needed: short.dat runs out at the y of entry 100. In big.dat 1e39
  // comes first and makes up the count, so overflow is the only possible failure there.
  for (int i = 1; i <= 199; ++i) n199 += std::to_string(i) + "\n";
  const std::string fifo = dir.name("fifo");
  // Without a writer, a non-blocking open for reading succeeds at once and the read returns 0, the
  // end of input. A blocking open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  // /dev/zero gives one item of NULs up to the limit, which reads as 0, and the second number then
  // meets the end. /proc/self/mem opens, but reading at offset 0 fails because no memory is mapped
  // there.
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {"", "Bad file name or number"},
      {dir.name("missing.dat"), "File not found"},
      {dir.name("nodir/missing.dat"), "Path not found"},
      {dir.name(""), "Path/File access error"},
      {dir.write("short.dat", n199), "Input past end of file"},
      {dir.write("big.dat", "1e39\r\n" + n199), "Overflow"},
      {"/dev/zero", "Input past end of file"},  // NULs are read up to the byte limit
      {"/dev/null", "Input past end of file"},
      {fifo, "Input past end of file"},  // no writer: neither opening nor reading waits
      {"/proc/self/mem", "Device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case keeps points stored before one failure out of the next run.
    const auto state = std::make_unique<ScatterviewState>();
    const FileRun run = run_read(*state, c.name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.transcript, std::string(c.message) + "\nHit any key to return to system\n");
  }
}

// The sample files of examples/ each hold 100 points, read alike with LF and CR LF line ends.
TEST(ExampleFiles, ReadTheSamePointsWithEitherLineEnd) {
  const std::string examples = std::string(TOOLKIT_SOURCE_DIR) + "/examples/";
  for (const char* name : {"spiral", "ellipse", "nyquist"}) {
    SCOPED_TRACE(name);
    PlotPointTable lf{}, crlf{};
    DataFile file;
    ASSERT_EQ(file.open(examples + name + ".dat"), OpenOutcome::kOk);
    ASSERT_EQ(read_points(file, lf), ReadOutcome::kOk);
    // open closes the LF file first, so one DataFile serves both.
    ASSERT_EQ(file.open(examples + name + "-crlf.dat"), OpenOutcome::kOk);
    ASSERT_EQ(read_points(file, crlf), ReadOutcome::kOk);
    for (int i = 1; i <= kPointCount; ++i) {
      // Exact equality is right, since the same digits convert to the same float. If CR LF counted
      // as two separators, each line end would add a 0 and shift the later values.
      EXPECT_EQ(lf[i].x, crlf[i].x) << "entry " << i;
      EXPECT_EQ(lf[i].y, crlf[i].y) << "entry " << i;
    }
  }
}

}  // namespace
}  // namespace scatterview
