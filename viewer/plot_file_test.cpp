#include "viewer/files/plot_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "testing/graphics_snapshots.h"
#include "testing/plot_picture.h"
#include "testing/scratch_folder.h"
#include "testing/scripted_console.h"
#include "testing/typed_keys.h"
#include "viewer/browse_points.h"
#include "viewer/files/plot_csv.h"
#include "viewer/files/plot_png.h"
#include "viewer/plot/draw_plot.h"

namespace viewer {
namespace {

using testing_support::ScratchFolder;
using testing_support::WorkingFolder;
using Names = std::set<std::string>;

using namespace typed_keys;

TEST(PlotFileStem, FromTheTitle) {
  const struct {
    std::string title;
    std::string stem;
  } cases[] = {
      {"Branches of 1/(s(s+1)(s+2))", "Branches_of_1__s_s_1__s_2__"},
      {"\xc3\x9c"
       "bertragung",
       "_bertragung"},  // one character, one '_'
      {"a-b_C9", "a-b_C9"},
      {"../etc", "___etc"},
      {"tab\there", "tab_here"},
      {std::string(70, 'x'), std::string(64, 'x')},
      {"", "polepath"},
  };
  for (const auto& c : cases) EXPECT_EQ(plot_file_stem(c.title, "polepath").view(), c.stem);
}

// Every line reads back as the very floats it was written from, with '.' as the decimal mark.
TEST(PointsCsv, ValuesReadBackBitForBit) {
  std::vector<float> values{
      0.0f,          -0.0f,    0.1f,        -2.3247179f, 1e-45f, -1.17549435e-38f,
      3.4028235e38f, 1.0f / 3, 16777217.0f, 1e10f};
  std::mt19937 bits(7);
  while (values.size() < 3000) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (std::isfinite(f)) values.push_back(f);
  }
  char line[kMaxCsvLine];
  for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
    const PlotPoint p{values[i], values[i + 1], values[i + 2]};
    const std::size_t length = csv_point_line(p, true, line);
    ASSERT_LE(length, kMaxCsvLine);
    ASSERT_EQ(line[length - 1], '\n');
    const char* at = line;
    const char* end = line + length - 1;
    for (const float expected : {p.k, p.x, p.y}) {
      float read = 0;
      const auto r = std::from_chars(at, end, read);
      ASSERT_EQ(r.ec, std::errc()) << std::string(line, length);
      EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(expected))
          << std::string(line, length);
      at = r.ptr + 1;
    }
    EXPECT_EQ(std::string_view(line, length).find_first_not_of("0123456789.e+-,\n"),
              std::string_view::npos);
  }
  EXPECT_EQ(std::string(line, csv_point_line({0.5f, -2, 7}, false, line)), "0.5,-2\n");
  EXPECT_EQ(std::string(line, csv_point_line({1e-7f, 3e38f, 250}, true, line)),
            "250,1e-07,3e+38\n");
}

// The screens shown while `keys` were awaited, one after each key that changed the picture.
std::vector<platform::Screen> shown(const ViewerProfile& profile,
                                    const std::vector<PlotPoint>& points, ReadoutMode mode,
                                    const std::string& title, const std::string& keys) {
  const PlotRequest request{points, static_cast<int>(points.size()) - 1, title, mode, 3.1415927f};
  return console::testing::graphics_screens(
      [&](console::Console& c) {
        ViewerState s;
        draw_plot(c, s, profile, request);
        browse_points(c, s, profile, request);
      },
      keys);
}

const std::vector<PlotPoint> kPoints{{}, {-1, 1, 0.5f}, {-2, -1, 1.25f}, {0.1f, 0.2f, 2}};

// S saves the plot as shown (cursor and panel included) and its points; the line says so until
// the next key, which leaves the screen as if S had never been pressed. A second S gives the
// next name.
TEST(SavePlot, PictureAndPointsAndTheLine) {
  ScratchFolder folder;
  WorkingFolder here(folder.path());
  const std::string keys = "S" + kRight + "s" + "a";
  const std::vector<platform::Screen> screens =
      shown(kPolepathProfile, kPoints, ReadoutMode::kLocus, "Locus 1", keys);
  const std::vector<platform::Screen> without =
      shown(kPolepathProfile, kPoints, ReadoutMode::kLocus, "Locus 1", kRight + "a");
  ASSERT_EQ(screens.size(), 5u);  // the plot, after S, after the arrow, after s, after a
  ASSERT_EQ(without.size(), 3u);
  EXPECT_EQ(folder.names(),
            (Names{"Locus_1.png", "Locus_1.csv", "Locus_1-2.png", "Locus_1-2.csv"}));
  EXPECT_EQ(testing_support::plot_picture_differences(folder.read("Locus_1.png"), screens[0]), "");
  EXPECT_EQ(testing_support::plot_picture_differences(folder.read("Locus_1-2.png"), screens[2]),
            "");
  EXPECT_EQ(folder.read("Locus_1.csv"), "K,X,Y\n0.5,-1,1\n1.25,-2,-1\n2,0.1,0.2\n");
  EXPECT_EQ(folder.read("Locus_1-2.csv"), folder.read("Locus_1.csv"));

  EXPECT_EQ(screens[1].row_text(21), "Saved Locus_1");
  EXPECT_EQ(screens[3].row_text(21), "Saved Locus_1-2");
  for (int r = 1; r <= platform::kRows; ++r) {
    if (r == 21) continue;
    EXPECT_EQ(screens[1].row_text(r), screens[0].row_text(r)) << r;
    EXPECT_EQ(screens[3].row_text(r), screens[2].row_text(r)) << r;
  }
  // The next key takes the line off: pixels and cells as without S.
  EXPECT_EQ(screens[2].pixels_pbm(), without[1].pixels_pbm());
  EXPECT_EQ(screens[4].pixels_pbm(), without[2].pixels_pbm());
  EXPECT_EQ(screens[4].text_dump(), without[2].text_dump());
}

// scatterview's table has no K; an empty title takes the program's name; the line is cut to
// the 23 columns left of the plot.
TEST(SavePlot, ScatterviewTableAndNames) {
  ScratchFolder folder;
  WorkingFolder here(folder.path());
  const std::vector<platform::Screen> screens =
      shown(kScatterviewProfile, kPoints, ReadoutMode::kPolar, "", "S");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(folder.read("scatterview.csv"), "X,Y\n-1,1\n-2,-1\n0.1,0.2\n");
  EXPECT_EQ(screens[1].row_text(21), "Saved scatterview");
  shown(kScatterviewProfile, kPoints, ReadoutMode::kRectangular, std::string(40, 'w'), "S");
  const std::vector<platform::Screen> cut =
      shown(kScatterviewProfile, kPoints, ReadoutMode::kRectangular, std::string(40, 'w'), "S");
  EXPECT_EQ(cut[1].row_text(21), "Saved " + std::string(17, 'w'));
  EXPECT_TRUE(folder.names().contains(std::string(40, 'w') + "-2.csv"));
}

// In a transcript the line is written as a line of its own, after which browsing goes on.
TEST(SavePlot, TranscriptLine) {
  ScratchFolder folder;
  WorkingFolder here(folder.path());
  console::testing::ScriptedConsole run("S" + kRight + kEsc);
  const PlotRequest request{kPoints, 3, "T", ReadoutMode::kLocus, 0};
  ViewerState state;
  draw_plot(run.console(), state, kPolepathProfile, request);
  browse_points(run.console(), state, kPolepathProfile, request);
  EXPECT_NE(run.transcript().find("\nSaved T\n* Data ::\n"), std::string::npos) << run.transcript();
}

// Where nothing can be written the line says why; nothing is left and browsing goes on.
TEST(SavePlot, NotSaved) {
  ScratchFolder read_only;
  if (read_only.make_read_only()) {
    WorkingFolder here(read_only.path());
    const auto screens = shown(kPolepathProfile, kPoints, ReadoutMode::kLocus, "T", "S" + kRight);
    ASSERT_EQ(screens.size(), 3u);
    const std::string line = screens[1].row_text(21);
    EXPECT_TRUE(line == "Not saved: read-only" || line == "Not saved: no access") << line;
    EXPECT_EQ(read_only.names(), Names{});
    EXPECT_NE(screens[2].row_text(15).find("X ="), std::string::npos);
  }
  ScratchFolder full;
  if (full.make_full()) {
    WorkingFolder here(full.path());
    const auto screens = shown(kPolepathProfile, kPoints, ReadoutMode::kLocus, "T", "S");
    EXPECT_EQ(screens[1].row_text(21), "Not saved: disk full");
    EXPECT_EQ(full.names(), Names{});
  }
}

TEST(SavePlot, Reasons) {
  EXPECT_EQ(not_saved_reason(ENOSPC), "disk full");
  EXPECT_EQ(not_saved_reason(EROFS), "read-only");
  EXPECT_EQ(not_saved_reason(EEXIST), "no free name");
  EXPECT_EQ(not_saved_reason(EIO), "write error");
  for (const int e : {EACCES, EFBIG, ENOENT, ENOMEM, EIO})
    EXPECT_LE(std::string("Not saved: ").size() + not_saved_reason(e).size(), 23u);
}

}  // namespace
}  // namespace viewer
