/*
 * Drives scatterview in a pseudo-terminal, once through a polar plot to its orderly end and once
 * into a missing data file. The fixture finds the program and the examples folder, and skips the
 * test when either is unavailable. Both tests wait for the expected text before typing, so keys do
 * not run ahead of the program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

constexpr char kFilePrompt[] = " ** Input data file: xxx.DAT? ";

class ScatterviewInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = program_path("scatterview");
    if (path_.empty()) GTEST_SKIP() << "scatterview has not been built";
    // Checked before use, since building a std::string from a null pointer is undefined.
    const char* source = std::getenv("TOOLKIT_SOURCE");
    if (source == nullptr) GTEST_SKIP() << "TOOLKIT_SOURCE is not set";
    examples_ = std::string(source) + "/examples/";
  }

  std::string path_;
  std::string examples_;
};

TEST_F(ScatterviewInTerminal, PolarPlotWalksAndEnds) {
  PtySession s(path_);
  answer(s, kFilePrompt, examples_ + "ellipse.dat");
  answer(s, "      Title of Plot   : ? ", "Ellipse");
  answer(s, "           Enter P or R ? ", "P");
  ASSERT_TRUE(s.wait_for_text(": Press ESC to exit")) << s.screen_text();
  EXPECT_FALSE(s.cursor_visible());
  // The right arrow, sent without Enter, brings up the R and A readout.
  s.type("\x1b[C");
  ASSERT_TRUE(s.wait_for_text("R =")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text("A =")) << s.screen_text();
  // A lone ESC leaves the plot for the redraw question.
  s.type("\x1b");
  answer(s, "Redrawing ? Type Y if yes ? ", "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
  expect_terminal_restored(s);
}

// The fatal end waits for a key with its message on the screen, then leaves with status 1
// and the terminal restored.
TEST_F(ScatterviewInTerminal, MissingFileIsAFatalEnd) {
  PtySession s(path_);
  answer(s, kFilePrompt, examples_ + "no-such-file.dat");
  ASSERT_TRUE(s.wait_for_text("Hit any key to return to system")) << s.screen_text();
  s.type("q");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 1);
  // The zero wait looks for the message on the screen left after exit.
  EXPECT_TRUE(s.wait_for_text("File not found", 0)) << s.screen_text();
  expect_terminal_restored(s);
}

}  // namespace
}  // namespace e2e
