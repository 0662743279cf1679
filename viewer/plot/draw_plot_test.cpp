#include "viewer/plot/draw_plot.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testing/scripted_console.h"
#include "viewer/plot/plot_mapping.h"

namespace viewer {
namespace {

using console::testing::ScriptedConsole;

// Entry 0 is unused, as in the callers' tables.
std::vector<PlotPoint> table(std::vector<PlotPoint> points) {
  points.insert(points.begin(), PlotPoint{});
  return points;
}

void draw(ScriptedConsole& sc, ViewerState& state, const ViewerProfile& profile,
          const std::vector<PlotPoint>& points, std::string_view title = "G(s)") {
  const PlotRequest request{points, static_cast<int>(points.size()) - 1, title, ReadoutMode::kLocus,
                            0};
  draw_plot(sc.console(), state, profile, request);
}

TEST(ScanFrame, ContainsTheOriginWithTenPercentMargins) {
  struct Case {
    const char* name;
    std::vector<PlotPoint> points;
    PlotFrame frame;
  };
  const Case cases[] = {
      {"first quadrant", {{2, 1}, {4, 3}, {3, 2}}, {-0.4f, 4.4f, -0.3f, 3.3f}},
      {"negative only", {{-10, -5}}, {-11, 1, -5.5f, 0.5f}},
      {"all real: y takes the width of x", {{-2, 0}, {1, 0}}, {-2.3f, 1.3f, -1.8f, 1.8f}},
      {"all imaginary: x takes the height of y", {{0, 4}, {0, -1}}, {-3, 3, -1.5f, 4.5f}},
      {"all at the origin", {{0, 0}, {0, 0}}, {-1, 1, -1, 1}},
      {"no points", {}, {-1, 1, -1, 1}},
  };
  for (const Case& c : cases) {
    const std::vector<PlotPoint> points = table(c.points);
    const PlotFrame f = scan_frame(points, static_cast<int>(c.points.size()));
    EXPECT_FLOAT_EQ(f.x_min, c.frame.x_min) << c.name;
    EXPECT_FLOAT_EQ(f.x_max, c.frame.x_max) << c.name;
    EXPECT_FLOAT_EQ(f.y_min, c.frame.y_min) << c.name;
    EXPECT_FLOAT_EQ(f.y_max, c.frame.y_max) << c.name;
  }
  // Entries beyond the count are never looked at.
  const std::vector<PlotPoint> points = table({{1, 1}, {100, -100}});
  EXPECT_FLOAT_EQ(scan_frame(points, 1).x_max, 1.1f);
}

TEST(MapToScreen, FrameCornersAndTheOrigin) {
  const PlotFrame quadrant = scan_frame(table({{2, 1}, {4, 3}, {3, 2}}), 3);
  const PlotFrame unit{-1, 1, -1, 1};
  struct Case {
    PlotFrame frame;
    float x, y, sx, sy;
  };
  const Case cases[] = {
      {quadrant, 4, 3, 280, -129}, {quadrant, 0, 0, -120, 171}, {quadrant, -0.4f, -0.3f, -160, 201},
      {unit, 0, 0, 80, 21},        {unit, 1, 1, 320, -159},     {unit, -1, -1, -160, 201},
  };
  for (const Case& c : cases) {
    const ScreenPoint p = map_to_screen(c.frame, c.x, c.y);
    EXPECT_NEAR(p.sx, c.sx, 1e-4f) << c.x << ", " << c.y;
    EXPECT_NEAR(p.sy, c.sy, 1e-4f) << c.x << ", " << c.y;
  }
}

// The set pixels of the plot area as it is shown after the scroll (pixel rows 39 to 158).
std::set<std::pair<int, int>> plot_area(const platform::Screen& s) {
  std::set<std::pair<int, int>> on;
  for (int y = 39; y <= 158; ++y)
    for (int x = 191; x <= 575; ++x)
      if (s.pixel(x, y)) on.insert({x, y});
  return on;
}

// The axes are lines; every dot is a full pixel, also where it lies on an axis.
TEST(DrawPlot, AxesAndDotsStandEightRowsAboveTheirMappedPixels) {
  ScriptedConsole sc("");
  ViewerState state;
  draw(sc, state, kPolepathProfile, table({{2, 1}, {4, 3}, {3, 2}, {0, 0}, {1, 0}}));
  std::set<std::pair<int, int>> axes;
  for (int x = 191; x <= 575; ++x) axes.insert({x, 156 - 8});  // y = 0 at sy 171
  for (int y = 47; y <= 166; ++y) axes.insert({223, y - 8});   // x = 0 at sx -120
  const std::set<std::pair<int, int>> dots{
      {383, 123 - 8},  // (2, 1)
      {543, 56 - 8},   // (4, 3) at (280, -129)
      {463, 90 - 8},   // (3, 2)
      {223, 148},      // (0, 0) where the axes cross
      {303, 148},      // (1, 0) on the x axis
  };
  std::set<std::pair<int, int>> expected = axes;
  expected.insert(dots.begin(), dots.end());
  EXPECT_EQ(plot_area(sc.screen()), expected);
  for (const auto& [x, y] : expected)
    EXPECT_EQ(sc.screen().line_pixel(x, y), dots.count({x, y}) == 0) << x << ", " << y;
  EXPECT_FALSE(sc.screen().pixel(543, 56));  // nothing stays at the unscrolled place
}

TEST(DrawPlot, TextsCrossAndHintsAfterTheScroll) {
  struct Case {
    const ViewerProfile* profile;
    std::vector<std::string> rows;  // rows 1 to 5 and 21 to 25 as shown
  };
  // Row 5 holds the top pixel of the vertical axis (column 383, pixel row 39).
  const std::string axis_top = std::string(47, ' ') + "\u2880";
  // Text row 22, columns 26 to 28: the cross on pixel row 173, columns 204-209, 212-217, and
  // column 210 from row 171 to 175.
  const std::string cross = std::string(25, ' ') + "\u2820\u2866\u2804" + std::string(11, ' ');
  const Case cases[] = {
      {&kPolepathProfile,
       {"", std::string(29, ' ') + "Root Locus", "", std::string(31, ' ') + "G(s)", axis_top, "",
        cross + ": Move cursor Right or Left", std::string(39, ' ') + ": Press ESC to exit", "",
        ""}},
      // scatterview's hint keeps its own spelling, "curser".
      {&kScatterviewProfile,
       {"", "", std::string(29, ' ') + "G(s)", "", axis_top, "",
        cross + ": Move curser Right or Left", std::string(39, ' ') + ": Press ESC to exit", "",
        ""}},
  };
  for (const Case& c : cases) {
    ScriptedConsole sc("");
    ViewerState state;
    draw(sc, state, *c.profile, table({{-1, -1}, {1, 1}}));
    std::vector<std::string> rows;
    for (int r : {1, 2, 3, 4, 5, 21, 22, 23, 24, 25}) rows.push_back(sc.screen().row_text(r));
    EXPECT_EQ(rows, c.rows) << c.profile->move_hint;
    // The sprite was taken before the scroll from pixel columns 204-217, rows 179-183.
    const Sprite& sprite = state.cursor.sprite;
    ASSERT_EQ(sprite.width, 14);
    ASSERT_EQ(sprite.height, 5);
    std::vector<std::string> captured(5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 14; ++x) captured[y] += sprite.at(x, y) ? '#' : '.';
    const std::vector<std::string> kCross{"......#.......", "......#.......", "#######.######",
                                          "......#.......", "......#......."};
    EXPECT_EQ(captured, kCross);
  }
}

TEST(DrawPlot, LongTitleContinuesOnTheNextRow) {
  ScriptedConsole sc("");
  ViewerState state;
  draw(sc, state, kScatterviewProfile, table({{1, 1}}), std::string(60, 'T'));
  EXPECT_EQ(sc.screen().row_text(3), std::string(29, ' ') + std::string(51, 'T'));
  EXPECT_EQ(sc.screen().row_text(4), std::string(9, 'T'));
}

TEST(DrawPlot, SamePointsGiveTheSamePictureWhateverWasPlottedBefore) {
  ScriptedConsole sc("");
  ViewerState state;
  const auto first = table({{1, 2}, {-3, 0.5f}});
  draw(sc, state, kPolepathProfile, first);
  const std::string picture = sc.screen().pixels_pbm();
  draw(sc, state, kPolepathProfile, table({{100, 200}, {-50, 7}, {3, 3}}));
  draw(sc, state, kPolepathProfile, first);
  EXPECT_EQ(sc.screen().pixels_pbm(), picture);
}

TEST(DrawPlot, NaNPointsAndOversizedCountsDrawWithinThePlane) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  ScriptedConsole sc("");
  ViewerState state;
  const auto points = table({{kNaN, 1}, {1, kNaN}, {2, 2}});
  draw_plot(sc.console(), state, kPolepathProfile, {points, 5000, "t", ReadoutMode::kLocus, 0});
  EXPECT_EQ(state.point_count, 3);
  EXPECT_EQ(sc.screen().row_text(23), std::string(39, ' ') + ": Press ESC to exit");
}

// A frame whose bounds or spans leave the float range cannot be drawn: the program ends with
// "Overflow" on the text screen, before the graphics screen is entered.
TEST(DrawPlot, AFrameBeyondTheFloatRangeEndsWithOverflow) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<PlotPoint>> sets{
      {{kInf, 0}, {-kInf, 1}, {1, kInf}},
      {{3e38f, -3e38f}, {-3e38f, 3e38f}, {1e-45f, 0}},  // the spans pass the largest float
      {{3.3e38f, 0}, {1, 1}},                           // the margin passes it
  };
  for (const auto& set : sets) {
    ScriptedConsole sc("");
    ViewerState state;
    const auto points = table(set);
    const int status = sc.run([&](console::Console& console) {
      draw_plot(console, state, kPolepathProfile, {points, 3, "t", ReadoutMode::kLocus, 0});
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(sc.transcript(), "Overflow\nHit any key to return to system\n");
    EXPECT_EQ(sc.screen().mode(), 0);
  }
}

}  // namespace
}  // namespace viewer
