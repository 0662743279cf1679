/*
 * Checks a terminal's picture of polepath against planes gathered by running the same keys
 * in-process. SetUp finds the binary, then open_window starts the terminal and puts the pointer in
 * it, after which keys can be typed. expect_plane hands plane_mismatches to expect_window_shows,
 * which applies it to fresh screenshots until it returns 0. It reads grid_ and shot_name_, so a
 * test sets both beforehand.
 */
#include "tests/terminals/polepath_window.h"

#include <unistd.h>

#include <cstdlib>

#include "polepath/dialogue/polepath.h"
#include "testing/graphics_snapshots.h"

namespace terminals {

// Element 0 is the plot and element i the plot after i steps, so road_planes(3) holds the last
// step at 3 and the redraw question at 4.
std::vector<platform::Screen> road_planes(int steps) {
  std::string keys = kRoad;
  for (int i = 0; i < steps; ++i) keys += "\x1b[C";
  return console::testing::graphics_screens(polepath::polepath_main, keys + "\x1bN\r");
}

std::vector<platform::Screen> step_page_planes(int steps) {
  std::string keys = kRoad;
  for (int i = 0; i < steps; ++i) keys += "\x1b[C";
  return console::testing::graphics_screens(polepath::polepath_main, keys + "T \x1bN\r");
}

bool same_screen(const platform::Screen& a, const platform::Screen& b) {
  for (int y = 0; y < platform::kPixelHeight; ++y) {
    for (int x = 0; x < platform::kPixelWidth; ++x) {
      // Bright and dim pixels are both set in pixel(), so line_pixel() is needed to tell them
      // apart.
      if (a.pixel(x, y) != b.pixel(x, y) || a.line_pixel(x, y) != b.line_pixel(x, y)) {
        return false;
      }
    }
  }
  return a.text_dump() == b.text_dump();
}

int plane_mismatches(const x11::Shot& shot, const CellGrid& grid, const platform::Screen& plane,
                     int rows) {
  // A missing screenshot needs its own value: with zero width and height the loops would be empty
  // and the count 0, which means a match.
  if (shot.width == 0) return -1;
  const int cw = grid.cell_width(shot);
  const int ch = grid.cell_height(shot);
  int wrong = 0;
  // The shades as levels: black 0, the lines' grey 1, white 2.
  const auto level = [](int grey) { return grey < 64 ? 0 : grey < 192 ? 1 : 2; };
  for (int y = 0; y < rows * ch; ++y) {
    for (int x = 0; x < platform::kCols * cw; ++x) {
      // Integer division picks the nearest plane pixel at or before this spot, so wider cells
      // repeat some columns.
      const int px = x * platform::kCellPixels / cw;
      const int py = y * platform::kCellPixels / ch;
      const int expected = !plane.pixel(px, py) ? 0 : plane.line_pixel(px, py) ? 1 : 2;
      // Greys need not be exact: 63 counts as black, 64 and 191 as line grey, 192 as white.
      wrong += level(shot.grey(grid.border + x, grid.border + y)) != expected;
    }
  }
  return wrong;
}

void PolepathWindowTest::SetUp() {
  const char* bin = std::getenv("TOOLKIT_BIN");
  // GTEST_SKIP returns from this function only, so an overriding SetUp has to test IsSkipped()
  // before it goes on.
  if (bin == nullptr) GTEST_SKIP() << "TOOLKIT_BIN is not set";
  polepath_ = std::string(bin) + "/polepath";
  if (access(polepath_.c_str(), X_OK) != 0) GTEST_SKIP() << "polepath has not been built";
}

void PolepathWindowTest::open_window(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& environment,
                                     const std::vector<std::string>& search, x11::Shot* drawn) {
  terminal_ = std::make_unique<x11::Child>(argv, x_.display(), environment);
  ASSERT_TRUE(x_.find_window(search)) << "no window on " << x_.display();
  ASSERT_TRUE(x_.wait_drawn(drawn)) << "polepath shows nothing";
  x_.xdotool({"mousemove", "10", "10"});
}

void PolepathWindowTest::expect_window_shows(
    const char* what, const std::function<int(const x11::Shot&)>& mismatches) {
  const long deadline = x11::now_ms() + x11::kDeadlineMs;
  x11::Shot shot;
  int wrong = -1;
  // The terminal draws some time after the keys are sent, so a mismatch counts as a failure only
  // once the deadline has passed.
  while (x11::now_ms() < deadline) {
    shot = x_.screenshot();
    wrong = mismatches(shot);
    if (wrong == 0) return;
    x11::pause_ms(100);
  }
  const std::string saved = shot.save(shot_name_ + "-" + what);
  ADD_FAILURE() << what << ": " << wrong << " differ; the screenshot is " << saved;
}

void PolepathWindowTest::expect_plane(const char* what, const platform::Screen& plane, int rows) {
  expect_window_shows(what,
                      [&](const x11::Shot& s) { return plane_mismatches(s, grid_, plane, rows); });
}

void PolepathWindowTest::expect_step_page_and_back(int rows) {
  const int steps = kStepPageSteps;
  const std::vector<platform::Screen> planes = step_page_planes(steps);
  // The plot, its steps, the page, the plot again, the question, the answer.
  ASSERT_EQ(planes.size(), static_cast<std::size_t>(steps + 5));
  // With 3 steps there are 8 planes: 3 is the last step, 4 the page, 5 the plot again, 6 the
  // question and 7 the answer.
  const platform::Screen& walked = planes[steps];
  const platform::Screen& page = planes[steps + 1];
  ASSERT_TRUE(same_screen(planes[steps + 2], walked)) << "the plot is not back as it was";
  // The page's picture holds both shades below its heading and beside its lines (columns 24 on),
  // so that the screenshot's match shows the curve full and the band and axes dim.
  int full = 0, dim = 0;
  for (int y = 2 * platform::kCellPixels; y < 24 * platform::kCellPixels; ++y) {
    for (int x = 23 * platform::kCellPixels; x < platform::kPixelWidth; ++x) {
      if (!page.pixel(x, y)) continue;
      ++(page.line_pixel(x, y) ? dim : full);
    }
  }
  ASSERT_GT(full, 200) << "no curve on the page";
  ASSERT_GT(dim, 200) << "no band or axes on the page";

  x_.type(kRoad);
  expect_plane("plot", planes[0], rows);
  for (int i = 0; i < steps; ++i) x_.xdotool({"key", "Right"});
  expect_plane("steps", walked, rows);
  x_.type("T");
  expect_plane("step page", page, rows);
  x_.type(" ");
  expect_plane("after the step page", walked, rows);
}

}  // namespace terminals
