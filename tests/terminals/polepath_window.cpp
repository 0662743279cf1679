/*
 * Runs polepath in-process on scripted keys to get the expected planes, then polls screenshots of
 * the real window until one agrees. SetUp finds the program, open_window starts the terminal, and
 * expect_plane passes plane_mismatches to the polling loop in expect_window_shows. The loop and
 * the comparison read grid_ and shot_name_, so a test sets both before its first check.
 */
#include "tests/terminals/polepath_window.h"

#include <unistd.h>

#include <cstdlib>

#include "polepath/dialogue/polepath.h"
#include "testing/graphics_snapshots.h"

namespace terminals {

std::vector<platform::Screen> road_planes(int steps) {
  std::string keys = kRoad;
  for (int i = 0; i < steps; ++i) keys += "\x1b[C";
  return console::testing::graphics_screens(polepath::polepath_main, keys + "\x1bN\r");
}

int plane_mismatches(const x11::Shot& shot, const CellGrid& grid, const platform::Screen& plane,
                     int rows) {
  // Zero width would leave the loops no pixels to compare, and the result 0 would pass as a match.
  if (shot.width == 0) return -1;
  const int cw = grid.cell_width(shot);
  const int ch = grid.cell_height(shot);
  int wrong = 0;
  // The shades as levels: black 0, the lines' grey 1, white 2.
  const auto level = [](int grey) { return grey < 64 ? 0 : grey < 192 ? 1 : 2; };
  for (int y = 0; y < rows * ch; ++y) {
    for (int x = 0; x < platform::kCols * cw; ++x) {
      // Multiplying before dividing keeps the position inside the cell: with cells 2 * kCellPixels
      // wide, x = 0 and 1 give px 0, x = 2 gives 1.
      const int px = x * platform::kCellPixels / cw;
      const int py = y * platform::kCellPixels / ch;
      const int expected = !plane.pixel(px, py) ? 0 : plane.line_pixel(px, py) ? 1 : 2;
      wrong += level(shot.grey(grid.border + x, grid.border + y)) != expected;
    }
  }
  return wrong;
}

// A skip returns from this function only, so an overriding SetUp must check IsSkipped() before
// going on.
void PolepathWindowTest::SetUp() {
  const char* bin = std::getenv("TOOLKIT_BIN");
  if (bin == nullptr) GTEST_SKIP() << "TOOLKIT_BIN is not set";
  polepath_ = std::string(bin) + "/polepath";
  if (access(polepath_.c_str(), X_OK) != 0) GTEST_SKIP() << "polepath has not been built";
}

void PolepathWindowTest::open_window(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& environment,
                                     const std::vector<std::string>& search, x11::Shot* drawn) {
  terminal_ = std::make_unique<x11::Child>(argv, x_.display(), environment);
  // A failed assertion leaves only this function; callers need ASSERT_NO_FATAL_FAILURE to stop as
  // well.
  ASSERT_TRUE(x_.find_window(search)) << "no window on " << x_.display();
  ASSERT_TRUE(x_.wait_drawn(drawn)) << "polepath shows nothing";
  x_.xdotool({"mousemove", "10", "10"});
}

void PolepathWindowTest::expect_window_shows(
    const char* what, const std::function<int(const x11::Shot&)>& mismatches) {
  const long deadline = x11::now_ms() + x11::kDeadlineMs;
  x11::Shot shot;
  int wrong = -1;
  while (x11::now_ms() < deadline) {
    shot = x_.screenshot();
    wrong = mismatches(shot);
    // A mismatch may just be a half-drawn window, so only the deadline turns it into a failure.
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

}  // namespace terminals
