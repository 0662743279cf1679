// The keys L, M and Z of polepath's viewer over a program's LocusExtras: the pages on the text
// screen and the plot exactly as it was after them, the marks drawn where the plot's mapping
// puts the landmarks and taken off bit for bit, and scatterview's viewer taking the three
// letters as ordinary keys.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testing/graphics_snapshots.h"
#include "testing/plot_picture.h"
#include "testing/scratch_folder.h"
#include "viewer/locus_extras.h"
#include "viewer/overlays/locus_marks.h"
#include "viewer/pages/locus_pages.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using testing::Browsed;
using testing::FixedExtras;
using testing::kEsc;
using testing::kLeft;
using testing::kRight;
using testing::kRoadMarks;
using Kind = LocusMark::Kind;
using testing::Shown;
using testing::typical_road;
using Pixel = std::pair<int, int>;

// The pixel a data point is shown on: the plot's mapping, then the window's, after the scroll.
Pixel shown_pixel(const ViewerState& state, double x, double y) {
  const ScreenPoint p = map_to_screen(state.frame, static_cast<float>(x), static_cast<float>(y));
  const PixelPos pos = pixel_of(state.window, p, kScrolledRows);
  return {static_cast<int>(pos.x), static_cast<int>(pos.y)};
}

std::uint8_t shade(const Shown& s, Pixel p) {
  return s.shades[static_cast<std::size_t>(p.second * platform::kPixelWidth + p.first)];
}

// L and Z leave the plot as it was: the same keys with an ordinary one in place of the page
// and its key give the same screen (cursor, panel, design lines, grid, zoom, marks, the note
// of S taken off by the key as by any other), and the program is asked for the page; ESC at
// the damping question (a line that is ESC alone) goes back without one.
TEST(LocusKeys, PagesLeaveThePlotExactlyAsItWas) {
  testing_support::ScratchFolder folder;
  testing_support::WorkingFolder here(folder.path());
  const std::vector<PlotPoint> road = typical_road();
  const std::string before = kRight + "D" + kRight + "G+M" + kRight + kRight;
  const struct {
    std::string keys, ordinary;
    int pages = 1;
  } cases[] = {
      {std::string("L") + kEsc, "a"},
      {"lx", "a"},
      {"Z0.5\nx", "a"},
      {std::string("z1\n0\n") + kEsc, "a"},
      {std::string("SL") + kEsc, "Sa"},
      {"Z" + kEsc + "\n", "a", 0},
      {"z1\n" + kEsc + "\n", "a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    FixedExtras asked(std::vector<std::string>(3, " Pole"), kRoadMarks);
    FixedExtras ordinary(std::vector<std::string>(3, " Pole"), kRoadMarks);
    Browsed page(kPolepathProfile, road, before + c.keys + kLeft + kEsc, "t", ReadoutMode::kLocus,
                 &asked);
    Browsed never(kPolepathProfile, road, before + c.ordinary + kLeft + kEsc, "t",
                  ReadoutMode::kLocus, &ordinary);
    EXPECT_EQ(page.sc.screen().mode(), 2);
    EXPECT_EQ(page.screen(), never.screen());
    EXPECT_EQ(page.state.cursor.cursor_index, never.state.cursor.cursor_index);
    EXPECT_EQ(asked.landmark_pages + static_cast<int>(asked.ratios.size()), c.pages);
  }
}

// The page in the transcript as the screen showed it; Z asks on the last row, refuses 1 and
// -0.1 and asks again, and hands over the typed decimal itself.
TEST(LocusKeys, PagesInTheTranscript) {
  const std::vector<PlotPoint> road = typical_road();
  FixedExtras extras({" Pole      X = -2.000E+00", " Pole      X = -1.000E+00"});
  Browsed b(kPolepathProfile, road, "L Z1\n-0.1\n0.70710678118654752\n " + kEsc, "t",
            ReadoutMode::kLocus, &extras);
  const std::string& t = b.sc.transcript();
  EXPECT_NE(t.find(" Landmarks of G(s) = N(s)/D(s)\n\n Pole      X = -2.000E+00\n"
                   " Pole      X = -1.000E+00\n Any key: back to the plot\n"),
            std::string::npos)
      << t;
  const std::string refused = "The damping ratio must be from 0 up to but not including 1\n";
  EXPECT_NE(t.find("Damping ratio ? 1\n" + refused + "Damping ratio ? -0.1\n" + refused +
                   "Damping ratio ? 0.70710678118654752\n"
                   " Points of the locus with the damping ratio .7071068\n\n"
                   " Damping   X = -3.333E-01\n Any key: back to the plot"),
            std::string::npos)
      << t;
  ASSERT_EQ(extras.ratios.size(), 1u);
  EXPECT_EQ(extras.ratios[0], (console::ExactNumber{false, "70710678118654752", -17}));
}

// ESC at the damping question shows in the transcript as an empty answer, and the panel of
// the point follows as after any key.
TEST(LocusKeys, EscapeAtTheDampingQuestionInTheTranscript) {
  const std::vector<PlotPoint> road = typical_road();
  FixedExtras extras;
  Browsed b(kPolepathProfile, road, "Z" + kEsc + "\n" + kEsc, "t", ReadoutMode::kLocus, &extras);
  const std::string& t = b.sc.transcript();
  EXPECT_NE(t.find("Damping ratio ? \n* Data ::"), std::string::npos) << t;
  EXPECT_EQ(t.find('\x1b'), std::string::npos);
  EXPECT_TRUE(extras.ratios.empty());
}

TEST(LocusKeys, RatiosFromZeroUpToButNotIncludingOne) {
  const struct {
    const char* typed;
    bool allowed;
  } cases[] = {
      {"0", true},   {"-0", true},     {"0.5", true},    {"0.999999999999999999", true},
      {"1", false},  {"1.0", false},   {"1e0", false},   {"-0.1", false},
      {"10", false}, {"1e-400", true}, {"-1e-9", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(damping_ratio_allowed(console::parse_typed_number(c.typed).exact), c.allowed)
        << c.typed;
  }
}

// M draws each landmark's stamp centred on its pixel in the full shade and the asymptotes as
// dim dots along their rays; every pixel it sets lies in the plot area.
TEST(LocusKeys, MarksStandWhereThePlotMapsTheLandmarks) {
  const std::vector<PlotPoint> road = typical_road();
  FixedExtras extras({}, kRoadMarks);
  FixedExtras none;
  Browsed marked(kPolepathProfile, road, "M" + kEsc, "t", ReadoutMode::kLocus, &extras);
  Browsed plain(kPolepathProfile, road, "a" + kEsc, "t", ReadoutMode::kLocus, &none);
  xor_cursor(marked.sc.screen(), marked.state);
  xor_cursor(plain.sc.screen(), plain.state);
  const Shown on = marked.screen();
  const Shown off = plain.screen();
  const ViewerState& state = marked.state;
  const PixelRect area = plot_area(state.window, kScrolledRows);
  EXPECT_EQ(extras.mark_requests, 1);

  std::set<Pixel> stamped;  // every pixel of a stamp
  for (const LocusMark& mark : kRoadMarks) {
    if (mark.kind == Kind::kAsymptote) continue;
    const auto [cx, cy] = shown_pixel(state, mark.x, mark.y);
    // The centroid -1 stands on the pole -1: its plus shows through the pole's x.
    const MarkStamp& stamp =
        mark.kind == Kind::kCentroid ? centroid_on_mark_stamp() : mark_stamp(mark.kind);
    for (int r = 0; r < MarkStamp::kHeight; ++r) {
      for (int c = 0; c < MarkStamp::kWidth; ++c) {
        const Pixel p{cx + c - MarkStamp::kWidth / 2, cy + r - MarkStamp::kHeight / 2};
        if (stamp.rows[r][c] != '#' || !area.contains(p.first, p.second)) continue;
        stamped.insert(p);
        EXPECT_EQ(shade(on, p), 2) << p.first << ", " << p.second;
      }
    }
  }
  EXPECT_GT(stamped.size(), 100u);
  // The plus's arms beyond the pole's x at -1, where the x leaves them clear.
  const auto [px, py] = shown_pixel(state, -1, 0);
  for (const Pixel& p :
       {Pixel{px, py - 2}, Pixel{px, py + 2}, Pixel{px - 4, py}, Pixel{px + 4, py}})
    EXPECT_EQ(shade(on, p), 2) << p.first << ", " << p.second;
  // The rays at 60 and 300 degrees from -1: each dim dot lies within a pixel of the ray.
  int ray_dots = 0;
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      if (shade(on, {x, y}) == shade(off, {x, y})) continue;
      EXPECT_TRUE(area.contains(x, y)) << x << ", " << y;
      if (stamped.count({x, y})) continue;
      EXPECT_EQ(shade(on, {x, y}), 1) << x << ", " << y;
      bool near = false;
      for (int i = 0; i <= 20000 && !near; ++i) {
        const double t = 4.0 * i / 20000;
        for (const double sign : {1.0, -1.0}) {
          const auto [rx, ry] = shown_pixel(state, -1 + t / 2, sign * t * std::sqrt(3.0) / 2);
          near = near || (std::abs(rx - x) <= 1 && std::abs(ry - y) <= 1);
        }
      }
      EXPECT_TRUE(near) << x << ", " << y;
      ++ray_dots;
    }
  }
  EXPECT_GT(ray_dots, 40);
}

// With no marks (a G(s) without locus) M draws nothing; without extras, and in scatterview's
// viewer, L, M and Z are ordinary keys and the program is asked nothing (M pressed twice in
// every company: toggle_keys_test.cpp).
TEST(LocusKeys, MarksOfNoLocusAndKeysWithoutExtras) {
  const std::vector<PlotPoint> road = typical_road();
  FixedExtras no_locus({" No locus: G(s) is a constant"}, {});
  testing::expect_like_ordinary_keys(kPolepathProfile, road, "M", "a", ReadoutMode::kLocus,
                                     &no_locus);
  EXPECT_EQ(no_locus.mark_requests, 1);
  testing::expect_like_ordinary_keys(kPolepathProfile, road, "LMZ", "aqc", ReadoutMode::kLocus,
                                     nullptr, true);

  std::vector<PlotPoint> points(road.begin(), road.begin() + 101);
  FixedExtras unasked({}, kRoadMarks);
  for (const ReadoutMode mode : {ReadoutMode::kRectangular, ReadoutMode::kPolar})
    testing::expect_like_ordinary_keys(kScatterviewProfile, points, "LMZlmz", "aqcdxf", mode,
                                       &unasked, true);
  EXPECT_EQ(unasked.landmark_pages + unasked.mark_requests, 0);
  EXPECT_TRUE(unasked.ratios.empty());
}

// Marks far off the frame, and a centroid beyond the float range, draw nothing outside the
// plot area and leave the plane bit for bit when taken off.
TEST(LocusKeys, MarksOffTheFrameAreClipped) {
  const std::vector<PlotPoint> road = typical_road();
  const std::vector<LocusMark> far{
      {Kind::kPole, 1e30, 0},           {Kind::kZero, -2.4, 0.7},
      {Kind::kCrossing, 0, 1e300},      {Kind::kCentroid, -1e40, 1e-3},
      {Kind::kAsymptote, -1e40, 0, 45}, {Kind::kAsymptote, 3, -4, 135},
  };
  FixedExtras extras({}, far);
  Browsed marked(kPolepathProfile, road, "M" + kEsc, "t", ReadoutMode::kLocus, &extras);
  Browsed plain(kPolepathProfile, road, "a" + kEsc);
  const Shown on = marked.screen();
  const Shown off = plain.screen();
  const PixelRect area = plot_area(marked.state.window, kScrolledRows);
  int changed = 0;
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      if (shade(on, {x, y}) == shade(off, {x, y})) continue;
      ++changed;
      EXPECT_TRUE(area.contains(x, y)) << x << ", " << y;
    }
  }
  EXPECT_GT(changed, 10);  // the zero and the ray from (3, -4)
  FixedExtras again({}, far);
  Browsed twice(kPolepathProfile, road, "Mm" + kEsc, "t", ReadoutMode::kLocus, &again);
  Browsed letters(kPolepathProfile, road, "ab" + kEsc);
  EXPECT_EQ(twice.screen(), letters.screen());
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// B sets the program's pixels in the full shade for the frame shown, a branch on the real axis
// over the axis line, and nothing else; each zoom step asks again for its frame; S saves them
// in the picture; without B the program is never asked.
TEST(LocusKeys, BranchesAreTheProgramsPixelsForEachFrame) {
  testing_support::ScratchFolder folder;
  testing_support::WorkingFolder here(folder.path());
  const std::vector<PlotPoint> road = typical_road();
  std::vector<PlotPoint> axis_and_line = testing::branch_line();
  for (int i = 0; i <= 200; ++i) axis_and_line.push_back({-2.0f + 2.0f * i / 200, 0});
  FixedExtras extras;
  extras.fixed_branches = testing::FixedBranches(axis_and_line);
  FixedExtras none;
  Browsed drawn(kPolepathProfile, road, "B" + kEsc, "t", ReadoutMode::kLocus, &extras);
  Browsed plain(kPolepathProfile, road, "aq" + kEsc, "t", ReadoutMode::kLocus, &none);
  EXPECT_EQ(none.fixed_branches.requests, 0);
  EXPECT_EQ(extras.fixed_branches.requests, 1);
  const ViewerState& state = drawn.state;
  const ShownMapping& asked = extras.fixed_branches.last;
  EXPECT_EQ(asked.frame.x_min, state.frame.x_min);
  EXPECT_EQ(asked.frame.y_max, state.frame.y_max);
  EXPECT_EQ(asked.rows_up, kScrolledRows);
  const PixelRect area = plot_area(state.window, kScrolledRows);
  EXPECT_EQ(asked.area.left, area.left);
  EXPECT_EQ(asked.area.bottom, area.bottom);
  xor_cursor(drawn.sc.screen(), drawn.state);
  xor_cursor(plain.sc.screen(), plain.state);
  const Shown on = drawn.screen();
  const Shown off = plain.screen();
  std::set<Pixel> expected;
  for (const PlotPoint& p : axis_and_line) {
    const Pixel q = shown_pixel(state, p.x, p.y);
    if (area.contains(q.first, q.second)) expected.insert(q);
  }
  EXPECT_GT(expected.size(), 150u);
  int over_axis = 0;  // dim axis pixels the branches shade fully
  for (const Pixel& p : expected) {
    EXPECT_EQ(shade(on, p), 2) << p.first << ", " << p.second;
    over_axis += shade(off, p) == 1;
  }
  EXPECT_GT(over_axis, 20);
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      if (!expected.count({x, y})) {
        EXPECT_EQ(shade(on, {x, y}), shade(off, {x, y})) << x << ", " << y;
      }
    }
  }

  // S with the branches on saves them in the picture, as shown.
  const PlotRequest request{road, static_cast<int>(road.size()) - 1, "t", ReadoutMode::kLocus,
                            3.1415927f};
  FixedExtras saved;
  const std::vector<platform::Screen> screens = console::testing::graphics_screens(
      [&](console::Console& c) {
        ViewerState s;
        draw_plot(c, s, kPolepathProfile, request);
        browse_points(c, s, kPolepathProfile, request, &saved);
      },
      "BS");
  ASSERT_EQ(screens.size(), 3u);  // the plot, with the branches, with the note of S
  EXPECT_EQ(testing_support::plot_picture_differences(folder.read("t.png"), screens[1]), "");
  EXPECT_NE(screens[1].pixels_pbm(), screens[0].pixels_pbm());

  // A zoom step in and out again: the frame of each window asked for.
  FixedExtras zoomed;
  Browsed z(kPolepathProfile, road, "B+" + kEsc, "t", ReadoutMode::kLocus, &zoomed);
  EXPECT_EQ(zoomed.fixed_branches.requests, 2);
  EXPECT_EQ(zoomed.fixed_branches.last.frame.x_min, z.state.frame.x_min);
  EXPECT_NE(z.state.frame.x_min, state.frame.x_min);
  FixedExtras back;
  Browsed zb(kPolepathProfile, road, "B+-" + kEsc, "t", ReadoutMode::kLocus, &back);
  EXPECT_EQ(back.fixed_branches.requests, 3);
  EXPECT_EQ(back.fixed_branches.last.frame.x_min, state.frame.x_min);
}

}  // namespace
}  // namespace viewer
