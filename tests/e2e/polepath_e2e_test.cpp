#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/text.h"
#include "testing/typed_keys.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

using namespace typed_keys;
constexpr char kPlotShown[] = ": Press ESC to exit";

class PolepathInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = program_path("polepath");
    if (path_.empty()) GTEST_SKIP() << "polepath has not been built";
  }

 public:
  // G(s) = 1/(s(s + 1)(s + 2)): orders 0 and 3, N = 1, D = 0 2 3 1; the roots at K = 1; no
  // more roots.
  static void enter_system(PtySession& s) {
    answer_typical_system(s);
    ASSERT_TRUE(s.wait_for_text("-2.324718")) << s.screen_text();
    answer(s, " Find more Roots ? Type Y if yes : ? ", "N");
  }

  // The gain range 0 to 10 and a title, up to the plot with its cursor on point 1.
  static void sweep_and_plot(PtySession& s, const std::string& title) {
    answer(s, "  Initial K : ? ", "0");
    answer(s, "  Final   K : ? ", "10");
    answer(s, " Title         : ? ", title);
    ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
    s.settle();
  }

 protected:
  std::string path_;
};

TEST_F(PolepathInTerminal, RoadThroughThePlotAndBack) {
  PtySession s(path_);
  enter_system(s);
  sweep_and_plot(s, "Übertragung");
  EXPECT_TRUE(s.wait_for_text("Übertragung", 0)) << s.screen_text();
  EXPECT_TRUE(shows_braille(s.screen_text())) << s.screen_text();
  EXPECT_FALSE(s.cursor_visible());

  // Points are stored root by root within each gain: the fourth is the first root at 0.1.
  s.type(kRight);
  ASSERT_TRUE(s.wait_for_text("K =     0.000")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text("X =")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text("Y =")) << s.screen_text();
  s.type(kRight);
  s.type(kRight);
  ASSERT_TRUE(s.wait_for_text("K =     0.100")) << s.screen_text();
  s.settle();

  // One step of the cursor sends only the cells that changed: the cross and the panel.
  const std::string panel_before = s.screen_text();
  const std::size_t before = s.bytes_received();
  s.type(kRight);
  ASSERT_TRUE(s.wait_until([&] { return s.screen_text() != panel_before; })) << panel_before;
  s.settle();
  EXPECT_LT(s.bytes_received() - before, 300u);

  s.type("\x1b");
  answer(s, "Redrawing ? Type Y if yes ? ", "Y");
  ASSERT_TRUE(s.wait_for_text("Initial K :")) << s.screen_text();
  EXPECT_TRUE(s.cursor_visible());
  sweep_and_plot(s, "again");
  s.type("\x1b");
  answer(s, "Redrawing ? Type Y if yes ? ", "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
  expect_terminal_restored(s);
}

// Ctrl-C while the plot is shown with the cursor hidden: the cursor comes back and the
// settings are restored before the program dies of SIGINT.
TEST_F(PolepathInTerminal, CtrlCInThePlotRestoresTheTerminal) {
  PtySession s(path_);
  enter_system(s);
  sweep_and_plot(s, "title");
  ASSERT_FALSE(s.cursor_visible());
  s.type("\x03");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_killed_by(s, SIGINT);
  expect_terminal_restored(s);
}

// A key typed just before Ctrl-Z is kept: after the continue (fg) the plot is repainted and
// the key acts, here L with its landmark page.
TEST_F(PolepathInTerminal, KeyTypedBeforeCtrlZIsKeptAcrossTheStop) {
  PtySession s(path_, 80, 25, PtySession::Start::kUnderShell);
  enter_system(s);
  sweep_and_plot(s, "stop");
  s.type("L\x1a");  // in one write: L waits unread when Ctrl-Z comes
  ASSERT_TRUE(s.wait_stopped()) << s.screen_text();
  s.settle();
  s.clear_view();
  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_for_text(" Landmarks of G(s) = N(s)/D(s)")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text(" Stable    K from  0.000E+00 to  6.000E+00")) << s.screen_text();
  s.type("x");
  ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
  s.type("\x1b");
  answer(s, "Redrawing ? Type Y if yes ? ", "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
  EXPECT_EQ(s.input_left_at_exit(), 0);
}

// An ESC typed while the size notice covers the plot does nothing: the plot comes back as it
// was, and only an ESC typed afterwards leads to the redraw question.
TEST_F(PolepathInTerminal, KeysDuringTheSizeNoticeAreDropped) {
  PtySession s(path_);
  enter_system(s);
  sweep_and_plot(s, "notice");
  const std::string plot = s.screen_text();
  s.resize(60, 20);
  ASSERT_TRUE(s.wait_for_text("needs a terminal of at least 80 x 25")) << s.screen_text();
  s.type("\x1b");
  s.type(kRight);
  s.type("S");
  s.settle(300);  // longer than a lone ESC's wait
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
  s.settle();
  EXPECT_EQ(s.screen_text(), plot);
  s.type("\x1b");
  answer(s, "Redrawing ? Type Y if yes ? ", "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
}

// The plot of the typical road in one picture (sixel, kitty, braille or ascii), and what the
// terminal shows of it.
class PlotInPicture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    path_ = program_path("polepath");
    if (path_.empty()) GTEST_SKIP() << "polepath has not been built";
  }

  bool image() const {
    const std::string picture = GetParam();
    return picture == "sixel" || picture == "kitty";
  }

  // polepath in a terminal of 10 x 20 pixel cells, up to its plot under `title`.
  std::unique_ptr<PtySession> start(const std::string& title) {
    PtySession::Options options;
    options.environment = {std::string("CONTROL_TOOLKIT_GRAPHICS=") + GetParam()};
    options.cells = {10, 20};
    auto s = std::make_unique<PtySession>(path_, options);
    PolepathInTerminal::enter_system(*s);
    answer(*s, "  Initial K : ? ", "0");
    answer(*s, "  Final   K : ? ", "10");
    answer(*s, " Title         : ? ", title);
    if (image()) {
      EXPECT_TRUE(s->wait_until([&] { return s->images().shows_image(); })) << s->screen_text();
    } else {
      EXPECT_TRUE(s->wait_for_text(kPlotShown)) << s->screen_text();
    }
    s->settle();
    return s;
  }

  // The whole picture: the text rows, and the image's pixels where there is one.
  struct Shown {
    std::vector<std::string> rows;
    std::vector<std::optional<platform::Rgb>> pixels;
    bool operator==(const Shown&) const = default;
  };
  Shown shown(const PtySession& s) const {
    Shown now;
    for (int r = 1; r <= 25; ++r) now.rows.push_back(s.row(r));
    if (image())
      for (int y = 0; y < 25 * 20; ++y)
        for (int x = 0; x < 80 * 10; ++x) now.pixels.push_back(s.images().pixel(x, y));
    return now;
  }

  // Types a key and takes the picture once it has changed and the program is quiet again; a
  // loaded machine may answer later than one quiet spell.
  Shown changed_by(PtySession& s, std::string_view key) const {
    const Shown now = shown(s);
    s.type(key);
    s.wait_until([&] { return !(shown(s) == now); });
    s.settle();
    return shown(s);
  }
  // Types a key and takes the picture once it is `expected` again (or the deadline passes).
  Shown restored_by(PtySession& s, std::string_view key, const Shown& expected,
                    int quiet_ms = 100) const {
    s.type(key);
    s.wait_until([&] { return shown(s) == expected; });
    s.settle(quiet_ms);
    return shown(s);
  }

  // Only the plot area differs between `on` and `before`: rows 5 to 20 of the cells, columns
  // 24 to 73, in the text and in the image's pixels.
  static void expect_only_plot_area_changed(const Shown& on, const Shown& before) {
    for (int r = 1; r <= 25; ++r) {
      if (r >= 5 && r <= 20) continue;
      EXPECT_EQ(on.rows[r - 1], before.rows[r - 1]) << r;
    }
    for (std::size_t i = 0; i < on.pixels.size(); ++i) {
      if (on.pixels[i] == before.pixels[i]) continue;
      const int x = static_cast<int>(i % 800);
      const int y = static_cast<int>(i / 800);
      ASSERT_TRUE(x >= 23 * 10 && x < 73 * 10 && y >= 4 * 20 && y < 20 * 20) << x << ", " << y;
    }
  }

  // Ends at the redraw question, which is in the image in kitty's 25 rows.
  static void leave(PtySession& s) {
    s.type("\x1b");
    s.settle();
    s.type_line("N");
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
  }

 private:
  std::string path_;
};

// The design lines in each picture: D draws them in the panel's cells under its Y line, and D
// again removes them, leaving the screen (text, and the image's pixels) as before the first D.
class DesignLinesInTerminal : public PlotInPicture {};

TEST_P(DesignLinesInTerminal, DrawnInThePanelCellsAndRemovedCleanly) {
  const bool image = this->image();
  const std::unique_ptr<PtySession> session = start("Design");
  PtySession& s = *session;
  const Shown before = changed_by(s, kRight);
  if (!image) {
    ASSERT_NE(s.screen_text().find("* Data ::"), std::string::npos) << s.screen_text();
  }
  const Shown on = changed_by(s, "D");
  const Shown off = restored_by(s, "d", before);

  // On: only the three rows under the panel's Y line change, within the panel's columns.
  for (int r = 1; r <= 25; ++r) {
    if (image || (r >= 17 && r <= 19)) continue;
    EXPECT_EQ(on.rows[r - 1], before.rows[r - 1]) << r;
  }
  if (!image) {
    EXPECT_EQ(on.rows[16].substr(0, 13), "Z =     1.000");
    EXPECT_EQ(on.rows[17].substr(0, 15), "Wn=   1.000E+00");
    EXPECT_EQ(on.rows[18].substr(0, 13), "OS=     0.000");
  }
  int changed = 0;
  for (std::size_t i = 0; i < on.pixels.size(); ++i) {
    if (on.pixels[i] == before.pixels[i]) continue;
    ++changed;
    const int x = static_cast<int>(i % 800);
    const int y = static_cast<int>(i / 800);
    ASSERT_TRUE(x < 20 * 10 && y >= 16 * 20 && y < 19 * 20) << x << ", " << y;
  }
  if (image) {
    EXPECT_GT(changed, 100);
  }
  // Off: as before the first D.
  EXPECT_EQ(off.rows, before.rows);
  EXPECT_TRUE(off.pixels == before.pixels);
  EXPECT_EQ(s.images().faults(), "");
  leave(s);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DesignLinesInTerminal,
                         ::testing::Values("sixel", "kitty", "braille", "ascii"),
                         [](const auto& info) { return std::string(info.param); });

// The keys L, M and Z in each picture: the landmark page as text (no image under it) and the
// plot back as it was after its key; the marks drawn in the plot area only and removed
// cleanly; Z asking on the last row, refusing 1, and its page of -1/3 + j/sqrt 3 at K = 28/27.
class LandmarksInTerminal : public PlotInPicture {};

TEST_P(LandmarksInTerminal, PagesAndMarksDrawnAndRemovedCleanly) {
  const bool image = this->image();
  const std::unique_ptr<PtySession> session = start("Marks");
  PtySession& s = *session;
  const Shown before = changed_by(s, kRight);

  s.type("L");
  ASSERT_TRUE(s.wait_for_text("Any key: back to the plot")) << s.screen_text();
  s.settle();
  EXPECT_FALSE(s.images().shows_image());
  EXPECT_EQ(s.row(1), " Landmarks of G(s) = N(s)/D(s)");
  EXPECT_EQ(s.row(3), " K of both signs; asymptotes and angles for K > 0");
  EXPECT_EQ(s.row(4), " Pole      X = -2.000E+00  Y =  0.000E+00");
  EXPECT_EQ(s.row(14), " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00");
  EXPECT_EQ(s.row(15), " Stable    K from  0.000E+00 to  6.000E+00");
  EXPECT_EQ(s.row(25), " Any key: back to the plot");
  EXPECT_TRUE(restored_by(s, " ", before) == before) << s.screen_text();

  const Shown on = changed_by(s, "M");
  EXPECT_FALSE(on == before);
  ASSERT_NO_FATAL_FAILURE(expect_only_plot_area_changed(on, before));
  EXPECT_TRUE(restored_by(s, "m", before) == before) << s.screen_text();

  // The question is in the image where the image covers row 25, and the refusal always is.
  s.type("Z");
  if (image) {
    s.settle();
  } else {
    ASSERT_TRUE(s.wait_for_text("Damping ratio ? ")) << s.screen_text();
  }
  s.type_line("1");
  if (image) {
    s.settle();
  } else {
    ASSERT_TRUE(s.wait_for_text("The damping ratio must be from 0 up to but not including 1"))
        << s.screen_text();
  }
  s.type_line("0.5");
  ASSERT_TRUE(
      s.wait_for_text(" Damping   X = -3.333E-01  Y =  5.774E-01  K =  1.037E+00  W =  6.667E-01"))
      << s.screen_text();
  EXPECT_EQ(s.row(1), " Points of the locus with the damping ratio .5");
  // The quiet spell is longer than a lone ESC's wait.
  EXPECT_TRUE(restored_by(s, "\x1b", before, 300) == before) << s.screen_text();

  // ESC at the question, with a ratio half typed, goes back to the plot as it was.
  s.type("Z");
  if (image) {
    s.settle();
  } else {
    ASSERT_TRUE(s.wait_for_text("Damping ratio ? ")) << s.screen_text();
  }
  s.type("0.");
  s.settle();
  EXPECT_TRUE(restored_by(s, "\x1b", before, 300) == before) << s.screen_text();
  EXPECT_EQ(s.images().faults(), "");
  leave(s);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LandmarksInTerminal,
                         ::testing::Values("sixel", "kitty", "braille", "ascii"),
                         [](const auto& info) { return std::string(info.param); });

// The character of the cell at row r and column c (1 = top, left).
char32_t cell_at(const PtySession& s, int r, int c) {
  const std::string text = s.row(r);
  std::size_t pos = 0;
  for (int col = 1; pos < text.size(); ++col) {
    const char32_t ch = platform::next_code_point(text, pos);
    if (col == c) return ch;
  }
  return U' ';
}

// The key T in each picture: the step response at the cursor's point as a page on the graphics
// screen (its lines in the panel's columns, the curve drawn in the plot area), and the plot
// back as it was after any key.
class StepResponseInTerminal : public PlotInPicture {};

TEST_P(StepResponseInTerminal, PageDrawnAndThePlotBackAsItWas) {
  const std::unique_ptr<PtySession> session = start("Step");
  PtySession& s = *session;
  // The first root at K = 0.1.
  changed_by(s, kRight);
  changed_by(s, kRight);
  const Shown before = changed_by(s, kRight);
  const Shown page = changed_by(s, "T");
  EXPECT_FALSE(page == before);
  if (image()) {
    // The whole page in the image: the curve's pixels inside the plot area's cells among them.
    int changed = 0;
    for (std::size_t i = 0; i < page.pixels.size(); ++i) {
      const int x = static_cast<int>(i % 800);
      const int y = static_cast<int>(i / 800);
      changed += page.pixels[i] != before.pixels[i] && x >= 24 * 10 && y >= 4 * 20 && y < 20 * 20;
    }
    EXPECT_GT(changed, 200);
  } else {
    ASSERT_TRUE(s.wait_for_text("S: save  any key: back")) << s.screen_text();
    EXPECT_EQ(s.row(3).substr(0, 12), "K      = 0.1");
    EXPECT_EQ(s.row(4).substr(0, 19), "Final  =  1.000E+00");
    EXPECT_EQ(s.row(6).substr(0, 10), "PeakT  = -");
  }
  EXPECT_TRUE(restored_by(s, "x", before) == before) << s.screen_text();
  EXPECT_EQ(s.images().faults(), "");
  leave(s);
}

// The curve of the step response in each picture where the page's own axes map it: 1/(s(s + 2))
// swept from K = 4 to 4, y = 1 - e^-t (cos(sqrt 3 t) + sin(sqrt 3 t) / sqrt 3) over Tend = 10,
// Ymin = -0.11630 and Ymax = 1.27934 (the page's lines say so); each sample's pixel, within one
// pixel, shows in the image, or its cell shows a character other than a blank.
TEST_P(StepResponseInTerminal, TheCurveWhereThePagesAxesMapIt) {
  PtySession::Options options;
  options.environment = {std::string("CONTROL_TOOLKIT_GRAPHICS=") + GetParam()};
  options.cells = {10, 20};
  const std::string path = program_path("polepath");
  PtySession s(path, options);
  answer(s, "* Order of N(s): ? ", "0");
  answer(s, "* Order of D(s): ? ", "2");
  answer(s, "CN( 0 ):? ", "1");
  const char* const d[] = {"0", "2", "1"};
  for (int i = 0; i < 3; ++i) answer(s, "CD( " + std::to_string(i) + " ):? ", d[i]);
  answer(s, " Location of Roots if K= ? ", "1");
  answer(s, " Find more Roots ? Type Y if yes : ? ", "N");
  answer(s, "  Initial K : ? ", "4");
  answer(s, "  Final   K : ? ", "4");
  answer(s, " Title         : ? ", "Curve");
  if (image()) {
    ASSERT_TRUE(s.wait_until([&] { return s.images().shows_image(); })) << s.screen_text();
  } else {
    ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
  }
  s.settle();
  const Shown plot = changed_by(s, "T");
  const float tend = 10, low = -0.116303354f, high = 1.27933689f;
  const float x_scale = 639.0f / 799.0f, y_scale = 199.0f / 599.0f;
  const std::optional<platform::Rgb> blank = image() ? s.images().pixel(795, 150) : std::nullopt;
  int missed = 0;
  for (int i = 0; i <= 480; ++i) {
    const double t = tend * i / 480.0;
    const double y = 1 - std::exp(-t) * (std::cos(std::sqrt(3.0) * t) +
                                         std::sin(std::sqrt(3.0) * t) / std::sqrt(3.0));
    const float sx = static_cast<float>(t) / tend * 480 - 160;
    const float sy = (-static_cast<float>(y) + low) / (high - low) * 360 + 201;
    const int px = static_cast<int>(std::nearbyint((sx + 399) * x_scale));
    const int py = static_cast<int>(std::nearbyint((sy + 299) * y_scale)) - 8;
    bool shown = false;
    for (int dy = -1; dy <= 1 && !shown; ++dy) {
      for (int dx = -1; dx <= 1 && !shown; ++dx) {
        const int x = px + dx, yy = py + dy;
        if (image()) {
          // The screen's pixel (x, yy) covers image pixels from x * 10/8 and yy * 20/8 on.
          const auto p = s.images().pixel((x * 10 + 7) / 8, (yy * 20 + 7) / 8);
          shown = p.has_value() && p != blank;
        } else {
          shown = cell_at(s, yy / 8 + 1, x / 8 + 1) != U' ';
        }
      }
    }
    missed += !shown;
  }
  EXPECT_EQ(missed, 0);
  EXPECT_FALSE(plot.rows.empty());
  s.type("x");
  s.settle();
  leave(s);
}

INSTANTIATE_TEST_SUITE_P(Pictures, StepResponseInTerminal,
                         ::testing::Values("sixel", "kitty", "braille", "ascii"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The keys B and E in each picture: the branches drawn in the plot area only and removed
// cleanly; equal scale widening the window, its ranges shown, and the plot as before after E
// again.
class BranchesInTerminal : public PlotInPicture {};

TEST_P(BranchesInTerminal, BranchesAndEqualScaleDrawnAndRemovedCleanly) {
  const std::unique_ptr<PtySession> session = start("Branches");
  PtySession& s = *session;
  const Shown before = changed_by(s, kRight);

  const Shown on = changed_by(s, "B");
  EXPECT_FALSE(on == before);
  ASSERT_NO_FATAL_FAILURE(expect_only_plot_area_changed(on, before));
  EXPECT_TRUE(restored_by(s, "b", before) == before) << s.screen_text();

  const Shown wide = changed_by(s, "E");
  EXPECT_FALSE(wide == before);
  if (!image()) {
    EXPECT_EQ(s.row(9).substr(0, 2), "X ") << s.screen_text();
  }
  EXPECT_TRUE(restored_by(s, "e", before) == before) << s.screen_text();
  EXPECT_EQ(s.images().faults(), "");
  leave(s);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BranchesInTerminal,
                         ::testing::Values("sixel", "kitty", "braille", "ascii"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace e2e
