// The key T of polepath's viewer over a program's LocusExtras: the step-response page on the
// graphics screen (its lines, the curve where the page's own axes map it, the final value and
// its band dim), S on the page saving NAME-step.png and NAME-step.csv, and the plot exactly as
// it was after the page.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "viewer/pages/step_page.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_mapping.h"
#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using testing::Browsed;
using testing::FixedExtras;
using testing::kEsc;
using testing::kLeft;
using testing::kRight;
using testing::typical_road;

// The pixel of (t, y) through the page's frame and the window, after the plot's scroll.
PixelPos shown_at(const ViewerState& state, const StepPicture& picture, double t, double y) {
  const ScreenPoint p =
      map_to_screen(step_frame(picture), static_cast<float>(t), static_cast<float>(y));
  return pixel_of(state.window, p, kScrolledRows);
}

// The page leaves the plot as it was: the same keys with an ordinary one in place of the page
// and its key (S among them) give the same screen, and the program is asked at the cursor's
// point's own gain.
TEST(StepKey, ThePageLeavesThePlotExactlyAsItWas) {
  testing_support::ScratchFolder folder;
  testing_support::WorkingFolder here(folder.path());
  const std::vector<PlotPoint> road = typical_road();
  const std::string before = kRight + "D" + kRight + "G+M" + kRight + kRight;
  for (const std::string& page_keys :
       {std::string("Tx"), std::string("t") + kEsc, std::string("TSs") + kRight}) {
    SCOPED_TRACE(page_keys);
    FixedExtras asked, ordinary;
    Browsed page(kPolepathProfile, road, before + page_keys + kLeft + kEsc, "t",
                 ReadoutMode::kLocus, &asked);
    Browsed never(kPolepathProfile, road, before + "a" + kLeft + kEsc, "t", ReadoutMode::kLocus,
                  &ordinary);
    EXPECT_EQ(page.screen(), never.screen());
    EXPECT_EQ(page.state.cursor.cursor_index, never.state.cursor.cursor_index);
    ASSERT_EQ(asked.gains.size(), 1u);
    EXPECT_EQ(asked.gains[0], road[5].k);
  }
  // scatterview has no such key.
  testing::expect_like_ordinary_keys(kScatterviewProfile, road, "T", "a",
                                     ReadoutMode::kRectangular);
}

// Every sample's pixel is set in the full shade and each next one joined to it, so that every
// column of the curve lies within a pixel of y at its time; the final value's band is dim; the
// picture stays in the plot area.
TEST(StepKey, TheCurveStandsWhereThePagesAxesMapIt) {
  FixedExtras extras;
  Browsed plot(kPolepathProfile, typical_road(), kEsc, "t", ReadoutMode::kLocus, &extras);
  const StepPicture picture = extras.step_response(1);
  platform::Screen& screen = plot.sc.screen();
  screen.set_mode(2);
  draw_step_picture(screen, plot.state.window, picture);
  const PixelRect area = plot_area(plot.state.window, kScrolledRows);
  for (int i = 0; i < kStepSamples; ++i) {
    const double t = picture.tend * i / (kStepSamples - 1);
    const PixelPos p = shown_at(plot.state, picture, t, picture.samples[i]);
    ASSERT_TRUE(screen.pixel(static_cast<int>(p.x), static_cast<int>(p.y))) << t;
    EXPECT_FALSE(screen.line_pixel(static_cast<int>(p.x), static_cast<int>(p.y))) << t;
  }
  // Each column of the curve: its full-shade pixels within a row of y at the column's time.
  const PixelPos start = shown_at(plot.state, picture, 0, 0);
  const PixelPos end = shown_at(plot.state, picture, picture.tend, 0);
  for (int x = static_cast<int>(start.x); x <= static_cast<int>(end.x); ++x) {
    const double t = picture.tend * (x - start.x) / (end.x - start.x);
    const PixelPos at_t = shown_at(plot.state, picture, t, 1 - std::exp(-t));
    bool near = false;
    for (int y = area.top; y <= area.bottom; ++y) {
      if (screen.pixel(x, y) && !screen.line_pixel(x, y) && std::fabs(y - at_t.y) <= 1.5) {
        near = true;
      }
    }
    EXPECT_TRUE(near) << x;
  }
  // The band's lines, dim, at 0.98 and 1.02.
  for (const double level : {0.98, 1.02}) {
    const PixelPos p = shown_at(plot.state, picture, picture.tend * 0.9, level);
    int dim = 0;
    for (int x = static_cast<int>(p.x) - 4; x <= static_cast<int>(p.x) + 4; ++x) {
      dim += screen.pixel(x, static_cast<int>(p.y)) && screen.line_pixel(x, static_cast<int>(p.y));
    }
    EXPECT_GT(dim, 0) << level;
  }
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      if (screen.pixel(x, y)) {
        ASSERT_TRUE(area.contains(x, y)) << x << ", " << y;
      }
    }
  }
}

// The page's lines in the transcript, from column 1; S saves the page and its table, T,Y at
// each sample's time, under the title with -step.
TEST(StepKey, ThePageInTheTranscriptAndItsFiles) {
  testing_support::ScratchFolder folder;
  testing_support::WorkingFolder here(folder.path());
  FixedExtras extras;
  Browsed b(kPolepathProfile, typical_road(), "TS " + kEsc, "road", ReadoutMode::kLocus, &extras);
  const std::string& t = b.sc.transcript();
  EXPECT_NE(t.find("Step response\nK      = 1\nFinal  =  1.000E+00\nS: save  any key: back"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Saved road-step"), std::string::npos) << t;
  const std::string table = folder.read("road-step.csv");
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "T,Y");
  int count = 0;
  while (std::getline(lines, line)) {
    double time = 0, y = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf", &time, &y), 2) << line;
    EXPECT_DOUBLE_EQ(time, 5.0 * count / (kStepSamples - 1));
    EXPECT_DOUBLE_EQ(y, 1 - std::exp(-time));
    ++count;
  }
  EXPECT_EQ(count, kStepSamples);
  EXPECT_FALSE(folder.read("road-step.png").empty());
}

}  // namespace
}  // namespace viewer
