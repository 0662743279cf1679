// polepath in a real terminal window on a virtual X server, for the tests that compare what a
// terminal draws with the Screen: the road to the plot and the planes polepath shows on it (run
// here, without a terminal), the window's start, and screenshots compared pixel by pixel with
// a plane scaled to the window's cells. Every wait has a deadline.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "tests/terminals/x_session.h"

namespace terminals {

// polepath's typical road from its first prompt to the plot of a root locus.
inline constexpr char kRoad[] = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rLocus\r";

// The planes polepath shows for the road, `steps` cursor steps to the right, ESC and N: the
// plot, one after each step, then the redraw question.
std::vector<platform::Screen> road_planes(int steps);

// The planes polepath shows for the road, `steps` cursor steps, the key T, a key that leaves the
// step-response page, ESC and N: the plot, one after each step, the page, the plot after it,
// then the redraw question and its answer.
std::vector<platform::Screen> step_page_planes(int steps);

// The cursor steps along the road to the point whose step response the terminals show: the
// third point, at K = 0.1 (the first ones, at K = 0, have y = 0 for all t).
inline constexpr int kStepPageSteps = 3;

// Whether two planes show the same: every pixel, its ink, and every cell's character.
bool same_screen(const platform::Screen& a, const platform::Screen& b);

// Where a window's cells lie in its screenshot: `rows` rows of 80 cells, as large as fit,
// inside a border of `border` pixels on each side.
struct CellGrid {
  int rows = platform::kRows;
  int border = 0;
  int cell_width(const x11::Shot& shot) const {
    return (shot.width - 2 * border) / platform::kCols;
  }
  int cell_height(const x11::Shot& shot) const { return (shot.height - 2 * border) / rows; }
};

// Pixels of the grid's first `rows` rows that differ from the plane scaled to the cells, in a
// white-on-black window: set pixels white, line pixels grey, clear ones black; -1 when the
// screenshot could not be taken.
int plane_mismatches(const x11::Shot& shot, const CellGrid& grid, const platform::Screen& plane,
                     int rows = platform::kRows);

// A test of polepath in a terminal window: the X session, polepath's path and the terminal.
class PolepathWindowTest : public ::testing::Test {
 protected:
  // Skips the test when polepath has not been built.
  void SetUp() override;

  // Starts the terminal `argv` (which runs polepath) with `environment`, takes the window that
  // `search` finds and waits until polepath has drawn its first prompt: it has the terminal in
  // raw mode then, and keys typed before would be dropped. `drawn`, when given, receives that
  // screenshot. Last it points into the window: without a window manager the focus follows.
  void open_window(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment,
                   const std::vector<std::string>& search, x11::Shot* drawn = nullptr);

  // Takes screenshots until `mismatches` finds none in one, or the deadline passes; then the
  // test fails, naming the last screenshot, saved as "<shot_name_>-<what>".
  void expect_window_shows(const char* what,
                           const std::function<int(const x11::Shot&)>& mismatches);
  // The window's first `rows` rows show exactly the plane, scaled to the cells of `grid_`.
  void expect_plane(const char* what, const platform::Screen& plane, int rows = platform::kRows);

  // In the window opened with polepath at its first prompt: the road, kStepPageSteps steps, the
  // step-response page against its plane (its curve full, its band and axes dim), and after a
  // key the plot exactly as it was before T, in the window's first `rows` rows. Leaves polepath
  // in the plot.
  void expect_step_page_and_back(int rows = platform::kRows);

  x11::XSession x_;
  std::string polepath_;
  std::unique_ptr<x11::Child> terminal_;
  CellGrid grid_;          // the window's cells, set by the test
  std::string shot_name_;  // the start of the saved screenshots' names, set by the test
};

}  // namespace terminals
