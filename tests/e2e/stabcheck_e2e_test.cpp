#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

constexpr char kOrderPrompt[] = "* Order of Polynomial : ? ";

// The report for s^3 + 6s^2 + 11s + 6 = (s + 1)(s + 2)(s + 3).
const char* const kReport[] = {
    " s^ 3  :    1.000E+00    1.100E+01",
    " s^ 2  :    6.000E+00    6.000E+00",
    " s^ 1  :    1.000E+01    0.000E+00",
    " s^ 0  :    6.000E+00    0.000E+00",
};

class StabcheckInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = program_path("stabcheck");
    if (path_.empty()) GTEST_SKIP() << "stabcheck has not been built";
  }

  // Answers the coefficient prompts from C 2 on and checks the report and the orderly end.
  void finish_dialogue(PtySession& s) {
    answer(s, "C 2  : ? ", "6");
    answer(s, "C 1  : ? ", "11");
    answer(s, "C 0  : ? ", "6");
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
    const int first = row_showing(s, kReport[0]);
    ASSERT_NE(first, 0) << s.screen_text();
    for (int i = 1; i < 4; ++i) EXPECT_EQ(s.row(first + i), kReport[i]);
    EXPECT_TRUE(s.wait_for_text("**  3  roots in LHP", 0));
    expect_terminal_restored(s);
  }

  std::string path_;
};

TEST_F(StabcheckInTerminal, ReportStaysOnScreenAndTheTerminalIsRestored) {
  PtySession s(path_);
  answer(s, kOrderPrompt, "3");
  answer(s, "C 3  : ? ", "1");
  finish_dialogue(s);
  // The shell prompt comes below the screen: the cursor stands at the start of the bottom
  // row after the last screen moved up by one.
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_col(), 1);
  EXPECT_EQ(s.error_output(), "");
}

// Bad answers at a prompt are refused or edited and the dialogue goes on to its report.
TEST_F(StabcheckInTerminal, BadInputIsRefusedAndTheDialogueGoesOn) {
  struct Case {
    const char* name;
    std::string line;   // typed at the "C 3" prompt, then Enter
    const char* shown;  // text on the screen afterwards
    bool refused;       // "Redo from start" follows, and 1 is typed at its "? "
    int bells;
    int shown_x;  // how many of the typed x the screen holds
  };
  const Case cases[] = {
      {"letters", "abc", "Redo from start", true, 0, 0},
      {"a number too large", "1E+39", "Overflow", true, 0, 0},
      {"a line of 300 characters stops at 255", std::string(300, 'x'), "Redo from start", true, 45,
       255},
      {"control keys other than the editing keys do nothing, Backspace edits",
       "\x02\x06\x0b\x1b[5~\x1bOP"
       "9\x7f"
       "1",
       "C 3  : ? 1", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession s(path_);
    answer(s, kOrderPrompt, "3");
    answer(s, "C 3  : ? ", c.line);
    ASSERT_TRUE(s.wait_for_text(c.shown)) << s.screen_text();
    if (c.refused) {
      ASSERT_TRUE(s.wait_for_text("Redo from start")) << s.screen_text();
      const std::string text = s.screen_text();
      EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), c.shown_x) << text;
      s.type_line("1");
    }
    ASSERT_TRUE(s.wait_for_text("C 2  : ? ")) << s.screen_text();
    EXPECT_EQ(s.bells(), c.bells);
    finish_dialogue(s);
  }
}

TEST_F(StabcheckInTerminal, EndOfInputAtAPromptEndsWithStatusOne) {
  PtySession s(path_);
  answer(s, kOrderPrompt, "3");
  ASSERT_TRUE(s.wait_for_text("C 3  : ? "));
  s.type("5\x04");  // Ctrl-D ends the input only on an empty line
  ASSERT_TRUE(s.wait_for_text("C 3  : ? 5"));
  s.type("\x7f\x04");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 1);
  EXPECT_NE(s.error_output(), "");
  expect_terminal_restored(s);
}

TEST_F(StabcheckInTerminal, SmallTerminalShowsNoticeUntilLargeEnough) {
  PtySession s(path_, 60, 20);
  ASSERT_TRUE(s.wait_for_text("needs a terminal of at least 80 x 25; this one is 60 x 20"))
      << s.screen_text();
  // Keys typed while the screen cannot be shown are read and dropped: nothing happens unseen.
  s.type_line("3");
  s.settle();
  s.resize(70, 30);
  ASSERT_TRUE(s.wait_for_text("this one is 70 x 30")) << s.screen_text();
  s.type("\x1b[D9\x7f");
  s.settle();
  s.resize(80, 25);
  ASSERT_TRUE(s.wait_for_text(kOrderPrompt)) << s.screen_text();
  EXPECT_EQ(s.screen_text().find("needs a terminal"), std::string::npos);
  s.settle();
  EXPECT_EQ(s.cursor_row(), row_showing(s, "* Order of Polynomial : ?")) << s.screen_text();
  EXPECT_EQ(s.cursor_col(), 27);
  EXPECT_EQ(s.input_left_at_exit(), 0);
  answer(s, kOrderPrompt, "3");
  answer(s, "C 3  : ? ", "1");
  finish_dialogue(s);
}

}  // namespace
}  // namespace e2e
