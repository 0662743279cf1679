// polepath's typical road in xterm as a VT340 (which shows sixel images), in a font of 10 x 20
// pixel cells, on a virtual X server: the keys go in through the X server as a user's would,
// and screenshots of the window must show exactly the Screen's plane, scaled to the cells, for
// the plot and after cursor steps. The expected planes come from the same keys run through
// polepath here, without a terminal. The window has 25 rows (xterm draws no sixel image in
// its last row, so polepath keeps row 25 as text, blank here) or 26 (all 25 rows an image).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "tests/terminals/polepath_window.h"
#include "tests/terminals/x_session.h"

namespace terminals {
namespace {

constexpr int kSteps = 3;

class PolepathInXterm : public PolepathWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PolepathWindowTest::SetUp();
    if (IsSkipped()) return;
    if (!x_.started()) GTEST_SKIP() << "Xvfb cannot start (is the xvfb package installed?)";
    // The cells lie inside xterm's border of 2 pixels, given here as its default.
    grid_ = {GetParam(), 2};
    shot_name_ = "xterm-test-" + std::to_string(GetParam()) + "-rows";
  }

  // Starts xterm as a VT340 in a font of 10 x 20 pixel cells, running polepath.
  void start_xterm() {
    x11::Shot drawn;
    ASSERT_NO_FATAL_FAILURE(
        open_window({"xterm", "-name", "toolkit-e2e", "-ti", "vt340", "-fn", "10x20", "-b", "2",
                     "-geometry", "80x" + std::to_string(GetParam()) + "+0+0", "-fg", "white",
                     "-bg", "black", "-e", "env", "LC_ALL=C.UTF-8", polepath_},
                    {}, {"--classname", "toolkit-e2e"}, &drawn));
    ASSERT_GE(grid_.cell_width(drawn), platform::kCellPixels) << "font 10x20 missing?";
  }

  // The rows an image shows: all 25 in a window of 26 rows, row 25 text in one of 25.
  int image_rows() const {
    return GetParam() == platform::kRows ? platform::kRows - 1 : platform::kRows;
  }
};

TEST_P(PolepathInXterm, ThePlotAndItsCursorStepsInTruePixels) {
  const std::vector<platform::Screen> planes = road_planes(kSteps);
  ASSERT_GT(planes.size(), static_cast<std::size_t>(kSteps + 1));
  ASSERT_NO_FATAL_FAILURE(start_xterm());
  x_.type(kRoad);
  expect_plane("plot", planes[0]);
  for (int i = 0; i < kSteps; ++i) x_.xdotool({"key", "Right"});
  expect_plane("steps", planes[kSteps]);
  // The redraw question on row 25: an image in a window of 26 rows, text in one of 25, where the
  // rows above must not have scrolled.
  x_.xdotool({"key", "Escape"});
  expect_plane("question", planes[kSteps + 1], image_rows());
  x_.type("N\r");
  EXPECT_TRUE(terminal_->wait(x11::kDeadlineMs)) << "polepath did not end";
}

// The step response's page (the key T) in sixel: its curve and lines as the plane shows them,
// and after a key the plot as it was.
TEST_P(PolepathInXterm, TheStepResponsePageAndThePlotAfterIt) {
  ASSERT_NO_FATAL_FAILURE(start_xterm());
  ASSERT_NO_FATAL_FAILURE(expect_step_page_and_back(image_rows()));
  x_.xdotool({"key", "Escape"});
  x_.type("N\r");
  EXPECT_TRUE(terminal_->wait(x11::kDeadlineMs)) << "polepath did not end";
}

INSTANTIATE_TEST_SUITE_P(WindowRows, PolepathInXterm, ::testing::Values(25, 26));

}  // namespace
}  // namespace terminals
