#include "viewer/browse_points.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/number_format.h"
#include "testing/scripted_console.h"
#include "testing/typed_keys.h"
#include "viewer/design_values.h"
#include "viewer/plot/draw_plot.h"
#include "viewer/plot/graphics.h"
#include "viewer/readout.h"

namespace viewer {
namespace {

using console::testing::ScriptedConsole;
using platform::RecordingSpeaker;
using Tones = std::vector<RecordingSpeaker::Tone>;

using namespace typed_keys;
const RecordingSpeaker::Tone kEndTone{250, 0.7f};
const RecordingSpeaker::Tone kEscTone{350, 5};

const float kPi = 4 * std::atan(1.0f);

std::string repeat(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += key;
  return s;
}

// A plot drawn and browsed with the keys of `script`, beside the same plot without a cursor.
struct Browsed {
  Browsed(const ViewerProfile& profile, std::vector<PlotPoint> entries, ReadoutMode mode,
          const std::string& script)
      : points(std::move(entries)), run(script), plain("") {
    const PlotRequest request{points, static_cast<int>(points.size()) - 1, "t", mode, kPi};
    draw_plot(plain.console(), plain_state, profile, request);
    draw_plot(run.console(), state, profile, request);
    browse_points(run.console(), state, profile, request);
  }

  // The pixel centre of the cursor cross: the column of its vertical bar and the row of its
  // horizontal bar, found as the difference to the plot without a cursor.
  std::optional<std::pair<int, int>> cursor_centre() {
    std::vector<int> per_column(platform::kPixelWidth), per_row(platform::kPixelHeight);
    bool any = false;
    for (int y = 0; y < platform::kPixelHeight; ++y)
      for (int x = 160; x < platform::kPixelWidth; ++x)  // right of the panel
        if (run.screen().pixel(x, y) != plain.screen().pixel(x, y)) {
          ++per_column[x];
          ++per_row[y];
          any = true;
        }
    if (!any) return std::nullopt;
    int col = 0, row = 0;
    for (int x = 0; x < platform::kPixelWidth; ++x)
      if (per_column[x] == 5) col = x;
    for (int y = 0; y < platform::kPixelHeight; ++y)
      if (per_row[y] >= 12) row = y;
    return std::pair{col, row};
  }

  // Where point j's dot is shown, after the one-row scroll.
  std::pair<int, int> dot(int j) const {
    const ScreenPoint& p = state.points[j];
    return {static_cast<int>(pixel_column(state.window, p.sx)),
            static_cast<int>(pixel_row(state.window, p.sy)) - 8};
  }

  // The cross's centre is on the dot's column or one to its left, and on the dot's row or one
  // below it.
  bool cursor_on(int j) {
    const auto centre = cursor_centre();
    if (!centre) return false;
    const auto [x, y] = dot(j);
    return (centre->first == x || centre->first == x - 1) &&
           (centre->second == y || centre->second == y + 1);
  }

  // Columns 1 to 20 of the rows, where the panel stands, without trailing blanks.
  std::vector<std::string> rows(int first, int last) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) {
      std::string row = run.screen().row_text(r).substr(0, 20);
      row.erase(row.find_last_not_of(' ') + 1);
      out.push_back(row);
    }
    return out;
  }

  std::vector<PlotPoint> points;
  ScriptedConsole run;
  ScriptedConsole plain;
  ViewerState state;
  ViewerState plain_state;
};

const std::vector<PlotPoint> kLocus{{}, {0.5f, -2, 0}, {-1.5f, 0.25f, 12.5f}, {3, 1, 40}};

TEST(BrowsePoints, CursorLandsOnEveryDotAsShownAfterTheScroll) {
  std::vector<PlotPoint> points{{}};
  for (int j = 1; j <= 40; ++j)
    points.push_back({std::sin(j * 1.37f) * 7.3f, std::cos(j * 0.71f) * 2.9f + 0.4f, 0});
  for (int j = 1; j <= 40; ++j) {
    Browsed b(kPolepathProfile, points, ReadoutMode::kLocus, repeat(kRight, j - 1) + kEsc);
    ASSERT_EQ(b.state.cursor.cursor_index, j);
    const auto [x, y] = b.dot(j);
    EXPECT_TRUE(b.plain.screen().pixel(x, y)) << j;
    EXPECT_TRUE(b.cursor_on(j)) << j;
    // The sprite's upper-left pixel is that of (sx - 8, sy - 29); the centre is 6 columns
    // right of it and 2 rows down.
    const ScreenPoint& p = b.state.points[j];
    const auto centre = std::pair{static_cast<int>(pixel_column(b.state.window, p.sx - 8)) + 6,
                                  static_cast<int>(pixel_row(b.state.window, p.sy - 29)) + 2};
    EXPECT_EQ(b.cursor_centre(), centre) << j;
  }
}

TEST(BrowsePoints, KeysMoveTheCursorRefreshThePanelAndSoundAtTheEnds) {
  struct Case {
    const char* name;
    std::string keys;
    int index;
    Tones tones;
  };
  const Case cases[] = {
      {"first right arrow", kRight, 2, {kEscTone}},
      {"left arrow on point 1", kLeft, 1, {kEndTone, kEscTone}},
      {"right arrow on point N", repeat(kRight, 3), 3, {kEndTone, kEscTone}},
      {"back and forth", kRight + kRight + kLeft, 2, {kEscTone}},
      {"up arrow", "\x1b[A", 1, {kEscTone}},
      {"function key", "\x1bOP", 1, {kEscTone}},
      {"letter", "a", 1, {kEscTone}},
  };
  const std::vector<std::vector<std::string>> panels{
      {},
      {"* Data ::", "", "K =     0.000", "X =   5.000E-01", "Y =  -2.000E+00"},
      {"* Data ::", "", "K =    12.500", "X =  -1.500E+00", "Y =   2.500E-01"},
      {"* Data ::", "", "K =    40.000", "X =   3.000E+00", "Y =   1.000E+00"},
  };
  for (const Case& c : cases) {
    Browsed b(kPolepathProfile, kLocus, ReadoutMode::kLocus, c.keys + kEsc);
    EXPECT_EQ(b.state.cursor.cursor_index, c.index) << c.name;
    EXPECT_TRUE(b.cursor_on(c.index)) << c.name;
    EXPECT_EQ(b.rows(12, 16), panels[c.index]) << c.name;
    EXPECT_EQ(b.run.speaker().tones, c.tones) << c.name;
  }
}

TEST(BrowsePoints, CursorOnPointOneAndNoPanelUntilTheFirstKey) {
  Browsed b(kPolepathProfile, kLocus, ReadoutMode::kLocus, kEsc);
  EXPECT_TRUE(b.cursor_on(1));
  EXPECT_EQ(b.rows(12, 16), std::vector<std::string>(5, ""));
  EXPECT_EQ(b.run.speaker().tones, Tones{kEscTone});
  // The picture goes out once, before the first key; the panel follows as lines.
  Browsed moved(kPolepathProfile, kLocus, ReadoutMode::kLocus, kRight + kEsc);
  const std::string& transcript = moved.run.transcript();
  const std::size_t picture = transcript.find(moved.run.screen().row_text(2) + "\n");
  const std::size_t panel =
      transcript.find("* Data ::\nK = \n  12.500\nX = \n-1.500E+00\nY = \n 2.500E-01\n");
  EXPECT_NE(picture, std::string::npos);
  EXPECT_NE(panel, std::string::npos);
  EXPECT_LT(picture, panel);
}

TEST(ShowReadout, ScatterviewPanelsInBothModes) {
  const std::vector<PlotPoint> points{{}, {-1, -1, 0}, {0, 2, 0}};
  Browsed rect(kScatterviewProfile, points, ReadoutMode::kRectangular, "a" + kEsc);
  EXPECT_EQ(rect.rows(13, 16),
            (std::vector<std::string>{"* Data ::", "", "X =  -1.000E+00", "Y =  -1.000E+00"}));
  Browsed polar(kScatterviewProfile, points, ReadoutMode::kPolar, kRight + kEsc);
  EXPECT_EQ(polar.rows(13, 16),
            (std::vector<std::string>{"* Data ::", "", "R =   2.000E+00", "A =   90"}));
  EXPECT_EQ(polar.rows(12, 12)[0], "");
}

TEST(ShowReadout, NothingOfALongerEarlierValueStaysOnTheScreen) {
  struct Case {
    const char* name;
    const ViewerProfile* profile;
    ReadoutMode mode;
    std::vector<PlotPoint> points;  // point 2 is shown first, then point 1
    int row;
    std::string shown;
    std::string line;  // the value's line in the transcript
  };
  const Case cases[] = {
      {"K too wide, then narrow",
       &kPolepathProfile,
       ReadoutMode::kLocus,
       {{}, {1, 1, 1}, {1, 1, 12345.6f}},
       14,
       "K =     1.000",
       "\n   1.000\n"},
      {"long angle, then short",
       &kScatterviewProfile,
       ReadoutMode::kPolar,
       {{}, {1, 0, 0}, {1, 0.3f, 0}},
       16,
       "A =   0",
       "\n 0 \n"},
  };
  for (const Case& c : cases) {
    Browsed b(*c.profile, c.points, c.mode, kRight + kLeft + kEsc);
    EXPECT_EQ(b.rows(c.row, c.row)[0], c.shown) << c.name;
    EXPECT_NE(b.run.transcript().find(c.line), std::string::npos) << c.name;
  }
}

// A radius beyond the float range ends the program with "Overflow" instead of showing an
// infinite one.
TEST(ShowReadout, RadiusBeyondTheFloatRangeIsAnOverflow) {
  const std::vector<PlotPoint> points{{}, {3e38f, -3e38f, 0}};
  const PlotRequest request{points, 1, "t", ReadoutMode::kPolar, kPi};
  ScriptedConsole run("a" + kEsc);
  ViewerState state;
  const int status = run.run([&](console::Console& console) {
    draw_plot(console, state, kScatterviewProfile, request);
    browse_points(console, state, kScatterviewProfile, request);
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(run.transcript().find("Overflow"), std::string::npos) << run.transcript();
  EXPECT_EQ(run.transcript().find("inf"), std::string::npos) << run.transcript();
}

// Where x * x + y * y overflows or underflows to 0, the radius of a point inside the float
// range is shown, not an Overflow end or 0.
TEST(ShowReadout, RadiusOfPointsWhoseSquaresLeaveTheFloatRange) {
  const std::vector<PlotPoint> points{{}, {1e30f, 1e30f, 0}, {1e-25f, 1e-25f, 0}};
  const PlotRequest request{points, 2, "t", ReadoutMode::kPolar, kPi};
  ScriptedConsole run("a" + kRight + kEsc);
  ViewerState state;
  const int status = run.run([&](console::Console& console) {
    draw_plot(console, state, kScatterviewProfile, request);
    browse_points(console, state, kScatterviewProfile, request);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.transcript().find("Overflow"), std::string::npos) << run.transcript();
  EXPECT_NE(run.transcript().find("R = \n 1.414E+30\nA = \n 45 \n"), std::string::npos)
      << run.transcript();
  EXPECT_NE(run.transcript().find("R = \n 1.414E-25\nA = \n 45 \n"), std::string::npos)
      << run.transcript();
}

TEST(PolarOf, RadiusAndAngleInDegreesFromMinus90To270) {
  struct Case {
    float x, y, r;
    const char* angle;  // as printed in free format
  };
  const Case cases[] = {
      {1, 0, 1, " 0 "},
      {0, 2, 2, " 90 "},
      {0, -2, 2, "-90 "},
      {0, 0, 0, "-90 "},
      {-1, 0, 1, " 180 "},
      {-1, -1, std::sqrt(2.0f), " 225 "},
      {1, -1, std::sqrt(2.0f), "-45 "},
  };
  for (const Case& c : cases) {
    const Polar p = polar_of(c.x, c.y, kPi);
    EXPECT_EQ(p.r, c.r) << c.x << ", " << c.y;
    EXPECT_EQ(console::format_free(p.a), c.angle) << c.x << ", " << c.y;
  }
}

// The true radius rounded to float (here from long double) where the float squares overflow
// or vanish; beyond the float range it stays infinite.
TEST(PolarOf, RadiusWhereTheSquaresLeaveTheFloatRange) {
  const float cases[][2] = {{1e30f, 1e30f},  {-3e20f, 1e19f},   {1e-25f, 1e-25f},
                            {0, -1e-30f},    {1e-45f, 0},       {-2e-23f, 3e-24f},
                            {3e38f, 1e-45f}, {1.5e19f, 1.5e19f}};
  for (const auto& [x, y] : cases) {
    const long double lx = x, ly = y;
    const float expected = static_cast<float>(std::sqrt(lx * lx + ly * ly));
    EXPECT_EQ(polar_of(x, y, kPi).r, expected) << x << ", " << y;
    EXPECT_TRUE(std::isfinite(expected)) << x << ", " << y;
  }
  EXPECT_TRUE(std::isinf(polar_of(3e38f, -3e38f, kPi).r));
  EXPECT_TRUE(std::isinf(polar_of(-FLT_MAX, FLT_MAX, kPi).r));
}

// Everywhere else the radius is sqrt(x * x + y * y) in float, bit for bit: also where a square
// is a denormal or the sum lies just inside the range.
TEST(PolarOf, OrdinaryRadiusIsTheFloatFormulaBitForBit) {
  std::vector<std::pair<float, float>> points{
      {3, 4}, {-1e-20f, 1e-20f}, {1e19f, -1e19f}, {1.8e19f, 1e10f}, {0, 0}, {-0.0f, 5}};
  for (int j = 1; j <= 2000; ++j) {
    const float scale = std::ldexp(1.0f, (j * 37) % 250 - 125);
    points.push_back({std::sin(j * 1.37f) * scale, std::cos(j * 0.71f) * scale});
  }
  for (const auto& [x, y] : points) {
    const float xx = x * x;
    const float yy = y * y;
    const float sum = xx + yy;
    if (std::isinf(sum) || (sum == 0 && (x != 0 || y != 0))) continue;
    const float r = std::sqrt(sum);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(polar_of(x, y, kPi).r), std::bit_cast<std::uint32_t>(r))
        << x << ", " << y;
  }
}

// The key D in polepath: the design lines under the Y line while on, for every point the
// cursor reaches; pressed again, they are gone and the screen is as if D had never been
// pressed (the panel's own lines apart, which D prints as every key does).
TEST(DesignLines, TurnedOnFollowTheCursorAndTurnedOffLeaveNoTrace) {
  const std::vector<PlotPoint> points{{}, {0, 0, 0}, {-1.5f, 0.25f, 12.5f}, {2, 0, 40}};
  const std::vector<std::string> origin{"Y =   0.000E+00", "Z =  -", "Wn=   0.000E+00", "OS=  -"};
  const std::vector<std::string> pair{"Y =   2.500E-01", "Z =     0.986", "Wn=   1.521E+00",
                                      "OS=     0.000"};
  const std::vector<std::string> right{"Y =   0.000E+00", "Z =    -1.000", "Wn=   2.000E+00",
                                       "OS=  -"};
  Browsed on(kPolepathProfile, points, ReadoutMode::kLocus, "D" + kEsc);
  EXPECT_EQ(on.rows(16, 19), origin);
  EXPECT_EQ(on.rows(20, 20)[0], "");
  Browsed walked(kPolepathProfile, points, ReadoutMode::kLocus, "d" + kRight + kEsc);
  EXPECT_EQ(walked.rows(16, 19), pair);
  Browsed last(kPolepathProfile, points, ReadoutMode::kLocus, kRight + "D" + kRight + kEsc);
  EXPECT_EQ(last.rows(16, 19), right);

  for (const char* keys : {"Dd", "dD", "DD"}) {
    Browsed twice(kPolepathProfile, points, ReadoutMode::kLocus, kRight + keys + kEsc);
    Browsed never(kPolepathProfile, points, ReadoutMode::kLocus, kRight + "ab" + kEsc);
    EXPECT_FALSE(twice.state.design_lines) << keys;
    EXPECT_EQ(twice.rows(16, 19), (std::vector<std::string>{"Y =   2.500E-01", "", "", ""}));
    EXPECT_EQ(twice.run.screen().text_dump(), never.run.screen().text_dump()) << keys;
    EXPECT_EQ(twice.run.screen().pixels_pbm(), never.run.screen().pixels_pbm()) << keys;
  }
}

// A pair on the jw-axis (the marginal gain) has the overshoot's limit, 100 %, also at x = -0;
// a point just right of the axis has none.
TEST(DesignLines, OvershootOnTheJwAxis) {
  const std::vector<PlotPoint> points{{}, {0, 1.5f, 1}, {-0.0f, -2, 2}, {1e-45f, 1, 3}};
  const std::vector<std::string> expected[] = {
      {"Z =     0.000", "Wn=   1.500E+00", "OS=   100.000"},
      {"Z =     0.000", "Wn=   2.000E+00", "OS=   100.000"},
      {"Z =    -0.000", "Wn=   1.000E+00", "OS=  -"}};
  std::string keys = "D";
  for (int j = 1; j <= 3; ++j) {
    Browsed b(kPolepathProfile, points, ReadoutMode::kLocus, keys + kEsc);
    EXPECT_EQ(b.rows(17, 19), expected[j - 1]) << "point " << j;
    keys += kRight;
  }
}

// In the transcript the lines come after the Y line, as the panel's other lines do; turned
// off, the next panel has none.
TEST(DesignLines, TranscriptLinesUnderThePanel) {
  const std::vector<PlotPoint> points{{}, {-3, 4, 1}, {-1, 0, 2}};
  Browsed b(kPolepathProfile, points, ReadoutMode::kLocus, "D" + kRight + "D" + kEsc);
  const std::string& t = b.run.transcript();
  const std::string first =
      "* Data ::\nK = \n   1.000\nX = \n-3.000E+00\nY = \n 4.000E+00\n"
      "Z = \n   0.600\nWn= \n 5.000E+00\nOS= \n   9.478\n";
  const std::string second =
      "* Data ::\nK = \n   2.000\nX = \n-1.000E+00\nY = \n 0.000E+00\n"
      "Z = \n   1.000\nWn= \n 1.000E+00\nOS= \n   0.000\n";
  const std::string third = "* Data ::\nK = \n   2.000\nX = \n-1.000E+00\nY = \n 0.000E+00\n";
  EXPECT_TRUE(t.ends_with(first + second + third)) << t;
}

// scatterview has no design lines: D only prints the panel again, as any other key.
TEST(DesignLines, ScatterviewTakesDAsAnOrdinaryKey) {
  const std::vector<PlotPoint> points{{}, {-1, 2, 0}};
  for (const ReadoutMode mode : {ReadoutMode::kRectangular, ReadoutMode::kPolar}) {
    Browsed d(kScatterviewProfile, points, mode, "D" + kEsc);
    Browsed a(kScatterviewProfile, points, mode, "a" + kEsc);
    EXPECT_EQ(d.run.screen().text_dump(), a.run.screen().text_dump());
    EXPECT_EQ(d.run.transcript(), a.run.transcript());
  }
}

// The design values against the formulas in long double: the origin, the axes, pairs of
// every damping, and points whose squares leave the float range.
TEST(DesignValues, DampingFrequencyAndOvershootOfAPoint) {
  const float cases[][2] = {{-0.3376410f, 0.5622795f},
                            {-1, 1},
                            {-1, 0},
                            {2, 0},
                            {0, 1.5f},
                            {-0.0f, -2},
                            {0.5f, 0.5f},
                            {-1e-7f, 1.4f},
                            {-3e38f, 3e38f},
                            {1e-45f, -1e-45f},
                            {-1, 1e-20f}};
  for (const auto& [x, y] : cases) {
    SCOPED_TRACE(::testing::Message() << x << ", " << y);
    const long double lx = x, ly = y;
    const long double wn = std::sqrt(lx * lx + ly * ly);
    const long double zeta = -lx / wn;
    const DesignValues v = design_values(x, y);
    EXPECT_FALSE(v.at_origin);
    EXPECT_NEAR(v.wn / wn, 1, 1e-15);
    EXPECT_NEAR(v.zeta, zeta, 1e-15);
    EXPECT_EQ(v.has_overshoot, zeta >= 0);
    if (zeta >= 0 && zeta < 1) {
      const long double os = 100 * std::exp(-zeta * std::acos(-1.0L) / std::sqrt(1 - zeta * zeta));
      EXPECT_NEAR(v.overshoot, os, 1e-9);
    } else {
      EXPECT_EQ(v.overshoot, 0);
    }
  }
  EXPECT_EQ(console::format_using_double("##.###^^^^", design_values(-3e38f, 3e38f).wn),
            " 4.243E+38");
  for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}}) {
    const DesignValues v = design_values(x, y);
    EXPECT_TRUE(v.at_origin);
    EXPECT_FALSE(v.has_overshoot);
    EXPECT_EQ(v.wn, 0);
  }
}

}  // namespace
}  // namespace viewer
