#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "viewer/browse_points.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using platform::Ink;
using testing::shown;
using testing::Shown;

// Points on both axes and off them, and a title long enough to reach into the plot area.
const std::vector<PlotPoint> kPoints{{},           {-3, 0, 0},  {-1, 0, 1},    {0, 1.5f, 2},
                                     {0.5f, 1, 3}, {-2, -1, 4}, {-1, 1.2f, 5}, {0, 0, 6}};
const std::string kLongTitle(200, 'W');

// A plot drawn and ready for browsing, with overlays of the test's own registered.
struct Plot {
  explicit Plot(std::string title = "t") : title(std::move(title)) {
    draw_plot(sc.console(), state, kPolepathProfile, request());
    start_browsing(sc.console(), state, kPolepathProfile, overlays);
  }
  PlotRequest request() const {
    return {kPoints, static_cast<int>(kPoints.size()) - 1, title, ReadoutMode::kLocus, 0};
  }
  void toggle(int id) { toggle_overlay(sc.console(), state, request(), id); }
  void step(int code) { move_cursor(sc.console(), state, code); }
  platform::Screen& screen() { return sc.screen(); }

  std::string title;
  console::testing::ScriptedConsole sc{""};
  ViewerState state;
  VisitOverlays overlays;
};

// A dim ray and a full mark, both over points and axes.
void draw_ray_and_mark(OverlayPen& pen, const void*) {
  pen.dotted_line(-4, -2, 1, 2, Ink::kLine);
  const PixelPos centre = pen.pixel_of(-1, 0);
  for (int d = -3; d <= 3; ++d) {
    pen.dot({centre.x + d, centre.y + d / 2}, Ink::kFull);
    pen.dot({centre.x + d, centre.y - d / 2}, Ink::kFull);
  }
}

// Full dots on every point, and a dim arc.
void draw_rings(OverlayPen& pen, const void* context) {
  const auto& points = *static_cast<const std::vector<PlotPoint>*>(context);
  for (std::size_t j = 1; j < points.size(); ++j) {
    const PixelPos p = pen.pixel_of(points[j].x, points[j].y);
    pen.dot({p.x + 1, p.y}, Ink::kFull);
  }
  pen.dotted_arc(0, 0, 1.5, 0, 6.3, Ink::kLine);
}

constexpr int kRightCode = 77;
constexpr int kLeftCode = 75;

// Two overlays turned on and off in either order, the cursor walked in between: each one
// taken off leaves the plane and every pixel's ink as the other one alone gives them, and both
// off leave the plot as it was; also where the title reaches into the plot area.
TEST(Overlays, EachComesOffBitForBitWhateverTheOtherAndTheCursorDid) {
  for (const std::string& title : {std::string("t"), kLongTitle}) {
    SCOPED_TRACE(title.size());
    Plot plot(title);
    const int ray = add_overlay(plot.state, draw_ray_and_mark, nullptr);
    const int rings = add_overlay(plot.state, draw_rings, &kPoints);
    ASSERT_GE(ray, 0);
    ASSERT_GE(rings, 0);
    const Shown never = shown(plot.screen());

    plot.toggle(ray);
    const Shown ray_alone = shown(plot.screen());
    EXPECT_NE(ray_alone, never);
    plot.step(kRightCode);
    plot.toggle(rings);
    plot.step(kLeftCode);
    plot.toggle(ray);  // the first one off, under the second
    Plot rings_only(title);
    add_overlay(rings_only.state, draw_ray_and_mark, nullptr);
    rings_only.toggle(add_overlay(rings_only.state, draw_rings, &kPoints));
    EXPECT_EQ(shown(plot.screen()), shown(rings_only.screen()));
    plot.step(kRightCode);
    plot.toggle(rings);
    plot.step(kLeftCode);
    EXPECT_EQ(shown(plot.screen()), never);

    plot.toggle(rings);  // the other order
    plot.toggle(ray);
    plot.toggle(rings);
    EXPECT_EQ(shown(plot.screen()), ray_alone);
    plot.toggle(ray);
    EXPECT_EQ(shown(plot.screen()), never);
  }
}

// Every pixel an overlay sets lies in the plot area, however far its lines and arcs reach; a
// line's dots are the pixels of points on it, about kDotSpacing apart to the eye; an arc about
// a far centre costs no more than the part of it in the frame.
TEST(OverlayPen, DrawsOnlyInTheFrameThroughThePlotsMapping) {
  Plot plot;
  const Shown before = shown(plot.screen());
  platform::Screen& screen = plot.screen();
  const PixelRect area = plot_area(plot.state.window, kScrolledRows);
  OverlayPen pen(screen, plot.state.window, plot.state.frame, area, kScrolledRows);
  pen.dotted_line(0, 0, 1e30, 2e30, Ink::kLine);  // a ray from the origin, both ways
  pen.dotted_line(0, 0, -1e30, -2e30, Ink::kLine);
  pen.dotted_arc(1e6, 0, 1e6 + 2, 3.0, 3.3, Ink::kLine);  // through (-2, 0) and about
  pen.dot({static_cast<float>(area.left - 1), 100}, Ink::kFull);
  pen.dot({300, static_cast<float>(area.bottom + 1)}, Ink::kFull);
  pen.text(area.right - 10, area.top + 10, "123", Ink::kFull);
  const Shown after = shown(screen);
  std::set<std::pair<int, int>> line_dots;
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * platform::kPixelWidth + x);
      if (after.shades[i] == before.shades[i]) continue;
      EXPECT_TRUE(area.contains(x, y)) << x << ", " << y;
      if (x < area.right - 12) line_dots.insert({x, y});
    }
  }
  // The line y = 2x: each dot the pixel of a point on it, none far from the next one.
  std::set<std::pair<int, int>> on_line;
  for (int i = -20000; i <= 20000; ++i) {
    const float x = static_cast<float>(i) * 1e-4f;
    const PixelPos p = pen.pixel_of(x, 2 * x);
    on_line.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  int on = 0;
  for (const auto& dot : line_dots) on += on_line.count(dot);
  // The part of the line in the frame (y from -1.5 to 1.8 or so) is some 150 columns long to
  // the eye: roughly that over kDotSpacing dots, and the arc's besides.
  EXPECT_GT(on, 30);
  EXPECT_GT(static_cast<int>(line_dots.size()), on);
}

TEST(OverlayPen, LabelsFitWhereTheyCoverNoPointAndNoOtherLabel) {
  Plot plot;
  const PixelRect area = plot_area(plot.state.window, kScrolledRows);
  OverlayPen pen(plot.screen(), plot.state.window, plot.state.frame, area, kScrolledRows);
  const PixelPos point = pen.pixel_of(0.5f, 1);  // a dot
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  EXPECT_FALSE(pen.fits({x - 3, y - 3, x + 20, y + 4}));
  EXPECT_TRUE(pen.fits({x + 2, y - 3, x + 20, y + 4}));
  EXPECT_FALSE(pen.fits({x + 2, y - 3, x + 20, y + 4}, 2));  // too close to it
  const PixelPos axis = pen.pixel_of(-2.5f, 0);              // a line only
  EXPECT_TRUE(pen.fits({static_cast<int>(axis.x), static_cast<int>(axis.y) - 3,
                        static_cast<int>(axis.x) + 10, static_cast<int>(axis.y) + 3}));
  EXPECT_FALSE(pen.fits({area.left - 1, area.top, area.left + 10, area.top + 7}));
  pen.keep_clear({x + 2, y - 3, x + 20, y + 4});
  EXPECT_FALSE(pen.fits({x + 10, y + 4, x + 30, y + 10}));
  pen.dot({static_cast<float>(x + 5), static_cast<float>(y)}, Ink::kLine);  // kept clear
  EXPECT_FALSE(plot.screen().pixel(x + 5, y));
}

TEST(OverlayTable, HoldsAFixedNumberAndUnknownIdsDoNothing) {
  Plot plot;
  const Shown before = shown(plot.screen());
  for (int i = plot.state.overlays.count; i < OverlayTable::kMaxOverlays; ++i)
    EXPECT_EQ(add_overlay(plot.state, draw_rings, &kPoints), i);
  EXPECT_EQ(add_overlay(plot.state, draw_rings, &kPoints), -1);
  plot.toggle(-1);
  plot.toggle(OverlayTable::kMaxOverlays);
  EXPECT_EQ(shown(plot.screen()), before);
  EXPECT_FALSE(overlay_on(plot.state, -1));
}

}  // namespace
}  // namespace viewer
