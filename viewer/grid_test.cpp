#include "viewer/overlays/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/font.h"
#include "testing/reference_roots.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using testing::Browsed;
using testing::kEsc;
using testing::kRight;
using testing::Shown;
using testing::typical_road;
using Pixel = std::pair<int, int>;

constexpr double kPi = 3.14159265358979323846;

// The pixel a data point is shown on: the plot's mapping, then the window's, after the scroll.
Pixel shown_pixel(const ViewerState& state, double x, double y) {
  const ScreenPoint p = map_to_screen(state.frame, static_cast<float>(x), static_cast<float>(y));
  return {static_cast<int>(pixel_column(state.window, p.sx)),
          static_cast<int>(pixel_row(state.window, p.sy)) - 8};
}

bool in_plot_area(Pixel p) {
  return p.first >= 191 && p.first <= 575 && p.second >= 39 && p.second <= 158;
}

std::uint8_t shade(const Shown& s, Pixel p) {
  return s.shades[static_cast<std::size_t>(p.second * platform::kPixelWidth + p.first)];
}

// The pixels of a curve, in order along it, each once, inside the plot area.
template <typename Curve>
std::vector<Pixel> curve_pixels(const ViewerState& state, double from, double to, Curve curve) {
  std::vector<Pixel> pixels;
  for (int i = 0; i <= 200000; ++i) {
    const auto [x, y] = curve(from + (to - from) * i / 200000);
    const Pixel p = shown_pixel(state, x, y);
    if (in_plot_area(p) && (pixels.empty() || pixels.back() != p)) pixels.push_back(p);
  }
  return pixels;
}

// The longest run of the curve's pixels that the grid leaves unset.
int longest_gap(const std::vector<Pixel>& curve, const std::set<Pixel>& grid) {
  int gap = 0, longest = 0;
  for (const Pixel& p : curve) {
    gap = grid.count(p) ? 0 : gap + 1;
    longest = std::max(longest, gap);
  }
  return longest;
}

// Whether `text` stands in the plane in the font's glyphs of line pixels, all clear around
// its strokes within the glyphs' cells.
bool shows_label(const Shown& s, const std::string& text) {
  const int width = static_cast<int>(text.size()) * 8;
  for (int y0 = 39; y0 + 7 <= 158; ++y0) {
    for (int x0 = 191; x0 + width - 1 <= 575; ++x0) {
      bool match = true;
      for (int i = 0; i < static_cast<int>(text.size()) && match; ++i) {
        const platform::Glyph& g = platform::glyph_for(static_cast<unsigned char>(text[i]));
        for (int gy = 0; gy < 8 && match; ++gy)
          for (int gx = 0; gx < 8 && match; ++gx)
            match = shade(s, {x0 + 8 * i + gx, y0 + gy}) == (((g[gy] >> (7 - gx)) & 1) ? 1 : 0);
      }
      if (match) return true;
    }
  }
  return false;
}

TEST(GridArcs, TheSmallestRoundStepWithAtMostSevenArcs) {
  struct Case {
    const char* name;
    PlotFrame frame;
    int mantissa, exponent;
    long first, last;
  };
  const Case cases[] = {
      // The farthest point of the left half is the corner (-3.3, +-2): 3.86.
      {"about the origin", {-3.3f, 0.3f, -2, 2}, 5, -1, 1, 7},
      {"seven exactly", {-7, 1, -0.5f, 0.5f}, 1, 0, 1, 7},
      {"large", {-2000, 100, -1200, 900}, 5, 2, 1, 4},
      {"small", {-0.004f, 0.001f, -0.001f, 0.003f}, 1, -3, 1, 5},
      // Zoomed away from the origin: the arcs from 5 to 5.0990 only.
      {"far from the origin", {-5.09f, -4.99f, 0.97f, 1.03f}, 2, -2, 255, 259},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GridArcs arcs = grid_arcs(c.frame);
    EXPECT_EQ(arcs.mantissa, c.mantissa);
    EXPECT_EQ(arcs.exponent, c.exponent);
    EXPECT_EQ(arcs.first, c.first);
    EXPECT_EQ(arcs.last, c.last);
  }
  const GridArcs none = grid_arcs({0.5f, 2, -1, 1});  // right of the imaginary axis
  EXPECT_LT(none.last, none.first);
}

TEST(GridArcs, LabelsWriteTheValueOut) {
  struct Case {
    int mantissa, exponent;
    long k;
    const char* label;
  };
  const Case cases[] = {
      {1, 0, 3, "3"},      {5, -1, 3, "1.5"},     {5, -1, 2, "1"},       {2, -2, 5, "0.1"},
      {5, -3, 1, "0.005"}, {5, -7, 3, "1.5E-06"}, {1, 3, 20, "20000"},   {5, 4, 3, "150000"},
      {1, 6, 2, "2E+06"},  {2, -2, 257, "5.14"},  {5, -5, 3, "1.5E-04"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arc_label({c.mantissa, c.exponent, 1, 1}, c.k), c.label)
        << c.mantissa << "E" << c.exponent << " * " << c.k;
  }
}

// On the typical road: the rays pass through the pixels of their mapped points, the arcs lie
// at round values, three to six of them, each through the pixels of its mapped points; all
// dim, inside the frame, and labelled with their values where no point is covered.
TEST(Grid, OnTheTypicalRoad) {
  const std::vector<PlotPoint> road = typical_road();
  ASSERT_EQ(road.size(), 301u);
  Browsed grid(kPolepathProfile, road, "G" + kEsc);
  Browsed plain(kPolepathProfile, road, "a" + kEsc);
  // Without the cursor, whose XOR inverts what lies under it.
  xor_cursor(grid.sc.screen(), grid.state);
  xor_cursor(plain.sc.screen(), plain.state);
  const Shown on = grid.screen();
  const Shown off = plain.screen();
  const ViewerState& state = grid.state;

  std::set<Pixel> drawn;
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      if (shade(on, {x, y}) == shade(off, {x, y})) continue;
      EXPECT_TRUE(in_plot_area({x, y})) << x << ", " << y;
      EXPECT_EQ(shade(on, {x, y}), 1) << x << ", " << y;
      drawn.insert({x, y});
    }
  }
  std::set<Pixel> near_curves;  // within a pixel of a ray or an arc
  const auto note = [&](const std::vector<Pixel>& curve) {
    for (const auto& [x, y] : curve)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near_curves.insert({x + dx, y + dy});
  };

  const PlotFrame& f = state.frame;
  const double far = std::hypot(f.x_min, std::max(-f.y_min, f.y_max));
  for (const double zeta : {0.2, 0.4, 0.5, 0.6, 0.707, 0.8}) {
    const double up = std::sqrt(1 - zeta * zeta);
    for (const double sign : {1.0, -1.0}) {
      const auto ray = [&](double t) { return std::pair{-zeta * t, sign * up * t}; };
      const std::vector<Pixel> pixels = curve_pixels(state, 0, far, ray);
      note(pixels);
      if (zeta != 0.6) continue;
      // s = t (-0.6 + 0.8j): the dotted ray's dots on the mapped points, without gaps, up to
      // where the labels may stand.
      SCOPED_TRACE(sign);
      const std::vector<Pixel> inner(pixels.begin(), pixels.begin() + pixels.size() / 2);
      EXPECT_GT(inner.size(), 40u);
      EXPECT_LE(longest_gap(inner, drawn), 4);
    }
  }

  const GridArcs arcs = grid_arcs(f);
  const long count = arcs.last - arcs.first + 1;
  EXPECT_GE(count, 3);
  EXPECT_LE(count, 6);
  // Round, and the smallest such: the next smaller step of 1, 2, 5 puts more than seven arcs
  // in the frame (which holds the origin, so they run from 0 to `far`).
  const double step = arcs.step();
  EXPECT_TRUE(arcs.mantissa == 1 || arcs.mantissa == 2 || arcs.mantissa == 5);
  EXPECT_EQ(arcs.first, 1);
  EXPECT_EQ(arcs.last, static_cast<long>(std::floor(far / step)));
  const double smaller = arcs.mantissa == 2 ? step / 2 : step / 2.5;
  EXPECT_GT(std::floor(far / smaller), 7);
  for (long k = arcs.first; k <= arcs.last; ++k) {
    const double r = arcs.radius(k);
    const auto arc = [&](double a) { return std::pair{r * std::cos(a), r * std::sin(a)}; };
    const std::vector<Pixel> pixels = curve_pixels(state, kPi / 2, 3 * kPi / 2, arc);
    note(pixels);
    int on_arc = 0;
    for (const Pixel& p : pixels) on_arc += drawn.count(p);
    EXPECT_GT(on_arc, static_cast<int>(pixels.size()) / 6) << r;
    EXPECT_TRUE(shows_label(on, arc_label(arcs, k))) << r;
  }
  for (const char* label : {"Z.2", "Z.4", "Z.5", "Z.6", "Z.707", "Z.8"})
    EXPECT_TRUE(shows_label(on, label)) << label;

  // What is neither near a ray nor near an arc is a label's, and no label comes within two
  // pixels of a full one: a point, the title.
  int label_pixels = 0;
  for (const Pixel& p : drawn) {
    if (near_curves.count(p)) continue;
    ++label_pixels;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        EXPECT_NE(shade(on, {p.first + dx, p.second + dy}), 2) << p.first << ", " << p.second;
  }
  EXPECT_GT(label_pixels, 100);
}

// scatterview's viewer takes G as an ordinary key (G pressed twice in every company:
// toggle_keys_test.cpp).
TEST(Grid, ScatterviewTakesGAsAnOrdinaryKey) {
  const std::vector<PlotPoint> road = typical_road();
  std::vector<PlotPoint> points(road.begin(), road.begin() + 101);
  for (const ReadoutMode mode : {ReadoutMode::kRectangular, ReadoutMode::kPolar})
    testing::expect_like_ordinary_keys(kScatterviewProfile, points, "G", "a", mode);
}

}  // namespace
}  // namespace viewer

namespace viewer {
namespace {

// D = s^3 + 0.9s^2 + 0.2s, N = 1 from 0 to 0.5: rays of damping 0.2, 0.4, 0.8 and arcs of
// natural frequency 0.2, 0.4, 0.8 in one frame, their labels told apart.
TEST(Grid, RayAndArcLabelsOfTheSameValueDiffer) {
  std::vector<PlotPoint> points{{}};
  for (int i = 0; i < 100; ++i) {
    const float k = 0.005f * static_cast<float>(i);
    for (const auto& r : polepath::testing::reference_roots({k, 0.2f, 0.9f, 1}))
      points.push_back({static_cast<float>(r.real()), static_cast<float>(r.imag()), k});
  }
  Browsed grid(kPolepathProfile, points, "G" + kEsc);
  xor_cursor(grid.sc.screen(), grid.state);
  const Shown on = grid.screen();
  const GridArcs arcs = grid_arcs(grid.state.frame);
  EXPECT_EQ(arc_label(arcs, 1), "0.2");
  EXPECT_TRUE(shows_label(on, "Z.2"));
  EXPECT_TRUE(shows_label(on, "Z.4"));
  int arc_labels = 0;
  for (const char* label : {"0.2", "0.4", "0.8"}) arc_labels += shows_label(on, label);
  EXPECT_GE(arc_labels, 2);
}

}  // namespace
}  // namespace viewer
