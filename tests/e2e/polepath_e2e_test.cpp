#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

constexpr char kRight[] = "\x1b[C";
constexpr char kPlotShown[] = ": Press ESC to exit";

class PolepathInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = program_path("polepath");
    if (path_.empty()) GTEST_SKIP() << "polepath has not been built";
  }

  // G(s) = 1/(s(s + 1)(s + 2)): orders 0 and 3, N = 1, D = 0 2 3 1; the roots at K = 1; no
  // more roots.
  static void enter_system(PtySession& s) {
    answer(s, "* Order of N(s): ? ", "0");
    answer(s, "* Order of D(s): ? ", "3");
    answer(s, "CN( 0 ):? ", "1");
    const char* const d[] = {"0", "2", "3", "1"};
    for (int i = 0; i < 4; ++i) answer(s, "CD( " + std::to_string(i) + " ):? ", d[i]);
    answer(s, " Location of Roots if K= ? ", "1");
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

}  // namespace
}  // namespace e2e
