// The key S on the typical road: the saved picture, decoded by a reader of the tests' own, is
// the graphics screen scaled 2 x 5 pixel for pixel, and the table's values read back as the
// points' floats bit for bit; a second S writes the -2 files; where nothing can be written the
// line says so and the program goes on to its end; an interrupted save leaves no part of a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "polepath/dialogue/polepath_state.h"
#include "testing/graphics_snapshots.h"
#include "testing/plot_picture.h"
#include "testing/png_reader.h"
#include "testing/polepath_dialogue.h"
#include "testing/scratch_folder.h"
#include "testing/typed_keys.h"
#include "tests/e2e/pipe_run.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

using testing_support::ScratchFolder;
using testing_support::WorkingFolder;
using Names = std::set<std::string>;

constexpr char kRoad[] = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\r";
using namespace typed_keys;

// The table's lines as floats: k, x and y of each point.
std::vector<std::uint32_t> table_bits(const std::string& csv, std::string& header) {
  std::istringstream lines(csv);
  std::getline(lines, header);
  std::vector<std::uint32_t> bits;
  for (std::string line; std::getline(lines, line);) {
    const char* at = line.data();
    const char* end = line.data() + line.size();
    while (at < end) {
      float value = 0;
      const auto r = std::from_chars(at, end, value);
      if (r.ec != std::errc()) return {};
      bits.push_back(std::bit_cast<std::uint32_t>(value));
      at = r.ptr + (r.ptr < end && *r.ptr == ',');
    }
  }
  return bits;
}

TEST(SaveOnTheTypicalRoad, PictureIsTheScreenAndTableIsThePoints) {
  ScratchFolder folder;
  WorkingFolder here(folder.path());
  ASSERT_TRUE(here.ok());
  polepath::PolepathState state;
  const std::string keys = std::string(kRoad) + "Typical road\rS" + kRight + "S\x1bn\r";
  const std::vector<platform::Screen> screens = console::testing::graphics_screens(
      polepath::testing::polepath_dialogue(state, polepath::testing::DialogueEnd::kAfterThePlot),
      keys);
  // The plot, the line after S, the panel after the arrow, the line after S, the question and
  // its answer.
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(screens[1].row_text(21), "Saved Typical_road");
  EXPECT_EQ(screens[3].row_text(21), "Saved Typical_road-2");
  EXPECT_EQ(folder.names(), (Names{"Typical_road.png", "Typical_road.csv", "Typical_road-2.png",
                                   "Typical_road-2.csv"}));
  EXPECT_EQ(testing_support::plot_picture_differences(folder.read("Typical_road.png"), screens[0]),
            "");
  EXPECT_EQ(
      testing_support::plot_picture_differences(folder.read("Typical_road-2.png"), screens[2]), "");

  ASSERT_EQ(state.point_count, 300);
  std::vector<std::uint32_t> points;
  for (int j = 1; j <= 300; ++j)
    for (const float v : {state.LocusPoints[j].k, state.LocusPoints[j].x, state.LocusPoints[j].y})
      points.push_back(std::bit_cast<std::uint32_t>(v));
  for (const char* name : {"Typical_road.csv", "Typical_road-2.csv"}) {
    std::string header;
    EXPECT_EQ(table_bits(folder.read(name), header), points) << name;
    EXPECT_EQ(header, "K,X,Y");
  }
}

// The table holds the points the plot shows, entries 1 to min(count, 300): an order-8 sweep
// ends on its 301st point, which is not drawn; an order-2 sweep's points are all its rows.
TEST(SaveAfterASweep, TableHoldsThePointsShown) {
  struct Case {
    const char* name;
    const char* keys;  // the transfer function, the listing and the sweep
    int swept;         // the points the sweep wrote
  };
  const Case cases[] = {
      {"order 8", "0\r8\r1\r1\r8\r28\r56\r70\r56\r28\r8\r1\r1\rN\r0\r10\r", 301},
      {"order 2", "0\r2\r1\r2\r2\r1\r1\rN\r0\r10\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WorkingFolder here(folder.path());
    ASSERT_TRUE(here.ok());
    polepath::PolepathState state;
    const polepath::PolySolver solver{polepath::kMaxOrder};
    polepath::SweepSearches searches;
    console::testing::graphics_screens(
        [&](console::Console& con) {
          polepath::read_transfer_function(state, con);
          polepath::root_listing(state, solver, con);
          polepath::gain_sweep(state, searches, solver, con);
          polepath::ask_title(state, con);
          polepath::show_locus(state, con);
        },
        std::string(c.keys) + "T\rS\x1bn\r");
    if (c.swept != 0) {
      EXPECT_EQ(state.point_count, c.swept);
    }
    const int shown = std::min(state.point_count, 300);
    std::vector<std::uint32_t> points;
    for (int j = 1; j <= shown; ++j)
      for (const float v : {state.LocusPoints[j].k, state.LocusPoints[j].x, state.LocusPoints[j].y})
        points.push_back(std::bit_cast<std::uint32_t>(v));
    std::string header;
    const std::vector<std::uint32_t> table = table_bits(folder.read("T.csv"), header);
    EXPECT_EQ(table.size() / 3, static_cast<std::size_t>(shown));
    EXPECT_EQ(table, points);
  }
}

class SaveThroughAPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = env("TOOLKIT_BIN");
    ASSERT_FALSE(bin_.empty()) << "TOOLKIT_BIN must be set";
  }
  // polepath on the typical road with `keys` in the plot, in `folder`; `shell` comes first.
  std::string polepath(const ScratchFolder& folder, const std::string& keys, int& status,
                       const std::string& shell = "") {
    std::string input = kRoad;
    for (char& c : input) c = c == '\r' ? '\n' : c;
    input += "T\n" + keys + "\x1bn\n";
    const std::string answers = scripts_.file("answers");
    std::FILE* f = std::fopen(answers.c_str(), "wb");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    return run("cd " + quoted(folder.path()) + " && " + shell + " exec " +
                   quoted(bin_ + "/polepath") + " < " + quoted(answers) + " 2>/dev/null",
               status);
  }
  std::string bin_;
  ScratchFolder scripts_;
};

TEST_F(SaveThroughAPipe, ASecondSaveTakesTheNextName) {
  ScratchFolder folder;
  int status = -1;
  const std::string out = polepath(folder, "Ss", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\nSaved T\nSaved T-2\nRedrawing ? Type Y if yes ? n\n"), std::string::npos)
      << out;
  EXPECT_EQ(folder.names(), (Names{"T.png", "T.csv", "T-2.png", "T-2.csv"}));
  EXPECT_EQ(folder.read("T.png"), folder.read("T-2.png"));
}

// A read-only folder and a full one: the line says why, no file and no part of one is left,
// and the program goes on to its orderly end.
TEST_F(SaveThroughAPipe, WhereNothingCanBeWritten) {
  ScratchFolder read_only;
  if (read_only.make_read_only()) {
    int status = -1;
    const std::string out = polepath(read_only, "S\x1b[C", status);
    EXPECT_EQ(status, 0);
    const bool said = out.find("\nNot saved: read-only\n") != std::string::npos ||
                      out.find("\nNot saved: no access\n") != std::string::npos;
    EXPECT_TRUE(said) << out;
    EXPECT_NE(out.find("* Data ::"), std::string::npos);
    EXPECT_EQ(read_only.names(), Names{});
  }
  ScratchFolder full;
  if (full.make_full()) {
    int status = -1;
    const std::string out = polepath(full, "S", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("\nNot saved: disk full\n"), std::string::npos) << out;
    EXPECT_EQ(full.names(), Names{});
  }
  // Files may not grow past 2 KB (the limit on file size): the picture is cut off in the
  // middle of its writing.
  ScratchFolder limited;
  int status = -1;
  const std::string out = polepath(limited, "S", status, "ulimit -f 4; trap '' XFSZ;");
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\nNot saved: file too big\n"), std::string::npos) << out;
  EXPECT_EQ(limited.names(), Names{});
}

// A signal that ends the program, sent as S is pressed, at moments before, during and after
// the save: either both files are there and whole, or neither, and no temporary file.
TEST(SaveInTerminal, ASignalDuringTheSaveLeavesWholeFilesOrNone) {
  const std::string path = program_path("polepath");
  if (path.empty()) GTEST_SKIP() << "polepath has not been built";
  int saved = 0;
  for (const int delay_us : {0, 500, 1000, 2000, 3000, 5000, 8000, 12000, 20000, 50000}) {
    SCOPED_TRACE(delay_us);
    ScratchFolder folder;
    std::unique_ptr<PtySession> s;
    {
      WorkingFolder here(folder.path());
      s = std::make_unique<PtySession>(path);
    }
    ASSERT_TRUE(s->wait_for_text("* Order of N(s): ? ")) << s->screen_text();
    s->type(kRoad);
    answer(*s, " Title         : ? ", "T");
    ASSERT_TRUE(s->wait_for_text(": Press ESC to exit")) << s->screen_text();
    s->settle();
    s->type("S");
    usleep(delay_us);
    s->send_signal(SIGTERM);
    ASSERT_TRUE(s->wait_exit()) << s->screen_text();
    expect_killed_by(*s, SIGTERM);
    expect_terminal_restored(*s);
    const Names names = folder.names();
    if (names.empty()) continue;
    ASSERT_EQ(names, (Names{"T.png", "T.csv"}));
    ++saved;
    EXPECT_EQ(testing_support::read_grey_png(folder.read("T.png")).fault, "");
    std::string header;
    EXPECT_EQ(table_bits(folder.read("T.csv"), header).size(), 900u);
  }
  EXPECT_GT(saved, 0);
}

}  // namespace
}  // namespace e2e
