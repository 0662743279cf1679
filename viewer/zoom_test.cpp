#include "viewer/plot/zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/key_decode.h"
#include "platform/input/keyboard.h"
#include "platform/screen/front_end.h"
#include "platform/sound/speaker.h"
#include "testing/allocation_counter.h"
#include "testing/script_source.h"
#include "viewer/browse_points.h"
#include "viewer/overlays/grid.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using testing::Browsed;
using testing::kEsc;
using testing::kLeft;
using testing::kRight;
using testing::repeat;
using Pixel = std::pair<int, int>;

// Points on both axes and off them, spread over the four quadrants.
std::vector<PlotPoint> scattered() {
  std::vector<PlotPoint> points{{}};
  for (int j = 1; j <= 60; ++j) {
    const float a = static_cast<float>(j) * 0.37f;
    points.push_back({std::cos(a) * (1 + j * 0.05f), std::sin(a) * (0.5f + j * 0.02f), 0});
  }
  points.push_back({-2, 0, 0});
  points.push_back({0, 1, 0});
  return points;
}

// The frame of a window: 10 % of the window's width and height on each side.
PlotFrame with_margins(const DataWindow& w) {
  const float dx = (w.x_max - w.x_min) * 0.1f;
  const float dy = (w.y_max - w.y_min) * 0.1f;
  return {w.x_min - dx, w.x_max + dx, w.y_min - dy, w.y_max + dy};
}

// The full pixels of the plot area, the cursor taken off.
std::set<Pixel> dots(Browsed& b) {
  xor_cursor(b.sc.screen(), b.state);
  std::set<Pixel> on;
  for (int y = 39; y <= 158; ++y)
    for (int x = 191; x <= 575; ++x)
      if (b.sc.screen().pixel(x, y) && !b.sc.screen().line_pixel(x, y)) on.insert({x, y});
  xor_cursor(b.sc.screen(), b.state);
  return on;
}

// Columns 1 to 23 of a row, as shown.
std::string panel_column(Browsed& b, int row) {
  std::string text = b.sc.screen().row_text(row).substr(0, 23);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ZoomWindows, MarginsCentresAndHalves) {
  const DataWindow w{-1, 3, -2, 2};
  const PlotFrame f = frame_of(w);
  EXPECT_FLOAT_EQ(f.x_min, -1.4f);
  EXPECT_FLOAT_EQ(f.x_max, 3.4f);
  EXPECT_FLOAT_EQ(f.y_min, -2.4f);
  EXPECT_FLOAT_EQ(f.y_max, 2.4f);
  const DataWindow back = window_of(f);
  EXPECT_FLOAT_EQ(back.x_min, -1);
  EXPECT_FLOAT_EQ(back.x_max, 3);
  EXPECT_FLOAT_EQ(back.y_min, -2);
  EXPECT_FLOAT_EQ(back.y_max, 2);
  const DataWindow half = zoomed_window(w, 0.5f, 1);
  EXPECT_FLOAT_EQ(half.x_min, -0.5f);
  EXPECT_FLOAT_EQ(half.x_max, 1.5f);
  EXPECT_FLOAT_EQ(half.y_min, 0);
  EXPECT_FLOAT_EQ(half.y_max, 2);
  const DataWindow moved = centred_window(w, 10, -10);
  EXPECT_FLOAT_EQ(moved.x_min, 8);
  EXPECT_FLOAT_EQ(moved.x_max, 12);
  EXPECT_FLOAT_EQ(moved.y_min, -12);
  EXPECT_FLOAT_EQ(moved.y_max, -8);
}

// + then - (or = then -, twice over) shows what never pressing them shows, also where the
// title reaches into the plot area; the transcript has the window's ranges as lines.
TEST(Zoom, InThenOutIsNeverPressed) {
  for (const std::string& title : {std::string("t"), std::string(200, 'W')}) {
    for (const auto& [keys, ordinary] : {std::pair{"+-", "ab"}, std::pair{"=+--", "abxy"}}) {
      SCOPED_TRACE(keys);
      Browsed zoomed(kPolepathProfile, scattered(), kRight + keys + kEsc, title);
      Browsed never(kPolepathProfile, scattered(), kRight + ordinary + kEsc, title);
      EXPECT_EQ(zoomed.screen(), never.screen());
      EXPECT_NE(zoomed.sc.transcript().find("\nX "), std::string::npos);
    }
  }
}

// After + the cursor's point stands at the window's centre, and the dots are exactly those of
// the points inside the window, each where the plot's scaling of the window puts it; an axis
// only where it lies inside the window.
TEST(Zoom, TheWindowIsDrawnByThePlotsOwnScaling) {
  const std::vector<PlotPoint> points = scattered();
  for (int j : {1, 17, 61}) {
    SCOPED_TRACE(j);
    for (int presses = 1; presses <= 3; ++presses) {
      Browsed b(kPolepathProfile, points, repeat(kRight, j - 1) + repeat("+", presses) + kEsc);
      ASSERT_EQ(b.state.zoom.depth, presses);
      const DataWindow& w = b.state.zoom.windows[presses];
      const PlotPoint& p = points[j];
      EXPECT_NEAR((w.x_min + w.x_max) / 2, p.x, 1e-6f);
      EXPECT_NEAR((w.y_min + w.y_max) / 2, p.y, 1e-6f);
      const DataWindow& first = b.state.zoom.windows[0];
      EXPECT_FLOAT_EQ(w.x_max - w.x_min, (first.x_max - first.x_min) / (1 << presses));
      EXPECT_FLOAT_EQ(w.y_max - w.y_min, (first.y_max - first.y_min) / (1 << presses));
      const PlotFrame f = with_margins(w);
      const ScreenPoint centre = map_to_screen(f, p.x, p.y);
      EXPECT_NEAR(centre.sx, 80, 1e-3);
      EXPECT_NEAR(centre.sy, 21, 1e-3);
      std::set<Pixel> expected;
      for (std::size_t i = 1; i < points.size(); ++i) {
        const PlotPoint& q = points[i];
        if (q.x < w.x_min || q.x > w.x_max || q.y < w.y_min || q.y > w.y_max) continue;
        const ScreenPoint s = map_to_screen(f, q.x, q.y);
        expected.insert({static_cast<int>(pixel_column(b.state.window, s.sx)),
                         static_cast<int>(pixel_row(b.state.window, s.sy)) - 8});
      }
      EXPECT_EQ(dots(b), expected);
      // The horizontal axis's row in the middle of the frame's width: a line pixel only when
      // y = 0 lies in the window.
      const ScreenPoint zero = map_to_screen(f, 0, 0);
      const int axis_row = static_cast<int>(pixel_row(b.state.window, zero.sy)) - 8;
      const bool inside = w.y_min <= 0 && w.y_max >= 0;
      int line = 0;
      for (int x = 191; x <= 575; ++x) line += b.sc.screen().line_pixel(x, axis_row);
      if (inside) {
        EXPECT_GT(line, 300);
      } else {
        EXPECT_LT(line, 20);
      }
    }
  }
}

// The cursor walks every point; a step to one outside the window moves the window, as large
// as it was, to centre it.
TEST(Zoom, AStepOutOfTheWindowRecentresIt) {
  std::vector<PlotPoint> line{{}};
  for (int j = 1; j <= 40; ++j) line.push_back({static_cast<float>(j), 0.25f * j, 0});
  // The first window runs from 0 to 40 in x; + on point 20 shows 10 to 30.
  for (int steps = 1; steps <= 19; ++steps) {
    Browsed b(kPolepathProfile, line, repeat(kRight, 19) + "+" + repeat(kRight, steps) + kEsc);
    const int j = 20 + steps;
    ASSERT_EQ(b.state.cursor.cursor_index, j);
    const DataWindow& w = b.state.zoom.windows[1];
    EXPECT_FLOAT_EQ(w.x_max - w.x_min, 20);
    // Point 31 lies outside 10 to 30: the window moves to 21 to 41, which holds the rest.
    EXPECT_FLOAT_EQ(w.x_min, j <= 30 ? 10 : 21) << j;
    EXPECT_TRUE(w.contains(line[j].x, line[j].y));
  }
  // Back to the first window: all points, the ranges gone; a walk there moves nothing.
  Browsed back(kPolepathProfile, line,
               repeat(kRight, 19) + "+" + repeat(kRight, 15) + "-" + repeat(kLeft, 30) + kEsc);
  Browsed never(kPolepathProfile, line, repeat(kRight, 34) + "a" + repeat(kLeft, 30) + kEsc);
  EXPECT_EQ(back.state.zoom.depth, 0);
  EXPECT_EQ(back.screen(), never.screen());
}

// At most 20 halvings: further presses change nothing; the ranges stand above the panel
// while zoomed and go with the first window.
TEST(Zoom, StopsAtTwoToTheMinusTwentyAndShowsItsRanges) {
  const std::vector<PlotPoint> points = scattered();
  Browsed deepest(kPolepathProfile, points, repeat("+", 20) + kEsc);
  Browsed deeper(kPolepathProfile, points, repeat("+", 25) + kEsc);
  EXPECT_EQ(deeper.state.zoom.depth, ZoomState::kMaxDepth);
  EXPECT_EQ(deeper.screen(), deepest.screen());
  const DataWindow& first = deeper.state.zoom.windows[0];
  const DataWindow& last = deeper.state.zoom.windows[ZoomState::kMaxDepth];
  // The window's ends are floats about a point near 1, a few of whose last bits give the width.
  EXPECT_NEAR((last.x_max - last.x_min) / (first.x_max - first.x_min) / std::ldexp(1.0, -20), 1,
              0.03);

  Browsed once(kPolepathProfile, {{}, {1, 2, 0}, {-3, -1, 0}}, "+" + kEsc);
  // The first window: x from -3 to 1, y from -1 to 2; half of it about (1, 2).
  EXPECT_EQ(panel_column(once, 9), "X  0.000E+00  2.000E+00");
  EXPECT_EQ(panel_column(once, 10), "Y  1.250E+00  2.750E+00");
  for (const ViewerProfile* profile : {&kPolepathProfile, &kScatterviewProfile}) {
    Browsed out(*profile, {{}, {1, 2, 0}, {-3, -1, 0}}, "++-" + kEsc);
    EXPECT_EQ(panel_column(out, 9), "X  0.000E+00  2.000E+00");
    Browsed home(*profile, {{}, {1, 2, 0}, {-3, -1, 0}}, "++--" + kEsc);
    EXPECT_EQ(panel_column(home, 9), "");
    EXPECT_EQ(panel_column(home, 10), "");
    EXPECT_EQ(home.state.zoom.depth, 0);
  }
}

// The grid drawn for a zoomed window: its arcs for that window's frame, inside it.
TEST(Zoom, TheGridIsDrawnAgainForTheWindow) {
  const std::vector<PlotPoint> points = scattered();
  Browsed grid(kPolepathProfile, points, "G+" + kEsc);
  Browsed later(kPolepathProfile, points, "+G" + kEsc);
  EXPECT_EQ(grid.screen(), later.screen());
  const GridArcs first = grid_arcs(grid.state.zoom.first_frame);
  const GridArcs zoomed = grid_arcs(grid.state.frame);
  EXPECT_LT(zoomed.step(), first.step());
  Browsed plain(kPolepathProfile, points, "+a" + kEsc);
  const testing::Shown on = grid.screen();
  const testing::Shown off = plain.screen();
  int changed = 0;
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * platform::kPixelWidth + x);
      if (on.shades[i] == off.shades[i]) continue;
      ++changed;
      EXPECT_TRUE(x >= 191 && x <= 575 && y >= 39 && y <= 158) << x << ", " << y;
    }
  }
  EXPECT_GT(changed, 200);
}

// The keys' work takes no memory: the plot drawn again for the grid and the zoom, the window
// following the cursor, the ranges printed (on a console that keeps no transcript).
TEST(Zoom, AndTheGridAllocateNothing) {
  platform::Screen screen;
  platform::FrontEnd display;
  platform::ScriptSource source("");
  platform::Keyboard keyboard(source, false);
  platform::SilentSpeaker speaker;
  console::Console console(screen, display, keyboard, speaker);
  ViewerState state;
  const std::vector<PlotPoint> points = scattered();
  const PlotRequest request{points, static_cast<int>(points.size()) - 1, "t", ReadoutMode::kLocus,
                            0};
  draw_plot(console, state, kPolepathProfile, request);
  VisitOverlays overlays;
  start_browsing(console, state, kPolepathProfile, overlays);
  const long before = ::allocation_count();
  toggle_overlay(console, state, request, overlays.grid);
  zoom_in(console, state, request);
  zoom_in(console, state, request);
  for (int i = 0; i < 40; ++i) {
    move_cursor(console, state, platform::scan::kRight);
    follow_cursor(console, state, request);
  }
  zoom_out(console, state, request);
  toggle_overlay(console, state, request, overlays.grid);
  zoom_out(console, state, request);
  EXPECT_EQ(::allocation_count() - before, 0);
  EXPECT_EQ(state.zoom.depth, 0);
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// Terminal pixels per data unit across and down, in cells of w x h pixels.
std::pair<double, double> units(const PlotFrame& f, const GraphicsWindow& g, int w, int h) {
  const double columns = kMappedWidth / (static_cast<double>(f.x_max) - f.x_min) * g.x_scale;
  const double rows = kMappedHeight / (static_cast<double>(f.y_max) - f.y_min) * g.y_scale;
  return {columns * w / 8, rows * h / 8};
}

// The typical road in cells of 10 x 20 pixels: 116 pixels a unit across and 72 down; at equal
// scale its window is widened across about its centre to 72 a unit, and a window that is too
// wide is heightened instead.
TEST(EqualScale, WidensOneDirectionAboutTheCentre) {
  Browsed road(kPolepathProfile, testing::typical_road(), kEsc);
  const GraphicsWindow& g = road.state.window;
  const auto [across, down] = units(road.state.frame, g, 10, 20);
  EXPECT_NEAR(across, 116, 1);
  EXPECT_NEAR(down, 72, 1);
  const DataWindow w = window_of(road.state.frame);
  const DataWindow e = equal_scale_window(w, g, 10, 20);
  EXPECT_EQ(e.y_min, w.y_min);
  EXPECT_EQ(e.y_max, w.y_max);
  EXPECT_FLOAT_EQ(e.x_min + e.x_max, w.x_min + w.x_max);
  const auto [a, d] = units(frame_of(e), g, 10, 20);
  EXPECT_NEAR(a / d, 1, 1e-6);
  EXPECT_NEAR(d, 72, 1);
  const DataWindow flat{-10, 10, -0.1f, 0.1f};
  const DataWindow tall = equal_scale_window(flat, g, 10, 20);
  EXPECT_EQ(tall.x_min, flat.x_min);
  EXPECT_GT(tall.y_max - tall.y_min, 1.0f);
  const auto [a2, d2] = units(frame_of(tall), g, 10, 20);
  EXPECT_NEAR(a2 / d2, 1, 1e-6);
}

// E on the typical road (a transcript's cells, twice as high as wide): the asymptotes stand at
// 60 degrees on the screen within a pixel over the frame, the ranges show, a zoom step keeps
// the scale, and E again gives the plot back (toggle_keys_test.cpp).
TEST(EqualScale, TheAsymptotesStandAtSixtyDegrees) {
  Browsed e(kPolepathProfile, testing::typical_road(), "E" + kEsc);
  const ViewerState& s = e.state;
  const auto [across, down] = units(s.frame, s.window, 1, 2);
  EXPECT_NEAR(across / down, 1, 1e-6);
  EXPECT_EQ(e.sc.screen().row_text(9).substr(0, 2), "X ");
  EXPECT_EQ(e.sc.screen().row_text(10).substr(0, 2), "Y ");
  const auto pixel = [&](double x, double y) {
    const PixelPos p =
        pixel_of(s.window, map_to_screen(s.frame, static_cast<float>(x), static_cast<float>(y)),
                 kScrolledRows);
    return std::pair<double, double>{p.x, p.y};
  };
  const auto [x0, y0] = pixel(-1, 0);
  for (double t = 0.1; t < 1.6; t += 0.1) {
    const auto [x, y] = pixel(-1 + t / 2, t * std::sqrt(3.0) / 2);
    // A row is two columns high: 60 degrees rise tan(60) columns' worth per column.
    EXPECT_NEAR((y0 - y) * 2, (x - x0) * std::sqrt(3.0), 2 * 1.5) << t;
  }
  Browsed zoomed(kPolepathProfile, testing::typical_road(), "E+" + kEsc);
  const auto [a, d] = units(zoomed.state.frame, zoomed.state.window, 1, 2);
  EXPECT_NEAR(a / d, 1, 1e-6);
  // scatterview's viewer has the key too.
  Browsed dots(kScatterviewProfile, scattered(), "e" + kEsc, "t", ReadoutMode::kRectangular);
  const auto [a3, d3] = units(dots.state.frame, dots.state.window, 1, 2);
  EXPECT_NEAR(a3 / d3, 1, 1e-6);
  testing::expect_like_ordinary_keys(kScatterviewProfile, scattered(), "E" + kRight + "e",
                                     "a" + kRight + "q", ReadoutMode::kRectangular);
}

}  // namespace
}  // namespace viewer
