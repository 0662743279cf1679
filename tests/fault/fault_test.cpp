// Faults at each place of the three programs in a pseudo-terminal: signals, a stop and
// continue, a resize below 80 x 25, the end of input and the terminal going away. After each,
// the exit status tells what happened, and the terminal has its settings back byte for byte
// with the cursor shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"
#include "tests/fault/hang_up.h"
#include "tests/fault/places.h"

namespace fault {
namespace {

using e2e::EndingSignal;
using e2e::expect_ended_by;
using e2e::expect_exit_status;
using e2e::expect_killed_by;
using e2e::expect_no_image;
using e2e::expect_terminal_restored;
using e2e::PtySession;

constexpr char kSmallNotice[] = "needs a terminal of at least 80 x 25; this one is 60 x 20";

std::string data_file() {
  const char* source = std::getenv("TOOLKIT_SOURCE");
  return source == nullptr ? "" : std::string(source) + "/examples/ellipse.dat";
}

void play(PtySession& s, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.wait_for.empty()) {
      s.settle();
    } else {
      ASSERT_TRUE(s.wait_for_text(step.wait_for)) << "no \"" << step.wait_for << "\" on\n"
                                                  << s.screen_text();
    }
    s.type(step.keys);
  }
}

// The place is shown: its text, or its image.
bool wait_shown(PtySession& s, const Place& place) {
  if (place.shown.empty()) return s.wait_until([&] { return s.images().shows_image(); });
  return s.wait_for_text(place.shown);
}

class FaultAt : public ::testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    path_ = e2e::program_path(GetParam().program);
    if (path_.empty()) GTEST_SKIP() << GetParam().program << " has not been built";
  }

  // The session of the place: in cells of 10 x 20 pixels, the plot forced to its image.
  PtySession::Options options(PtySession::Start start = PtySession::Start::kSessionLeader) const {
    PtySession::Options o;
    o.start = start;
    o.cells = {10, 20};
    if (!GetParam().graphics.empty()) {
      o.environment = {"CONTROL_TOOLKIT_GRAPHICS=" + GetParam().graphics};
    }
    return o;
  }

  // Leads the program to the place and waits until it has shown it and waits for keys.
  void reach(PtySession& s) {
    play(s, GetParam().lead);
    ASSERT_TRUE(wait_shown(s, GetParam())) << s.screen_text();
    s.settle();
  }

  // From the place on to the orderly end.
  void finish(PtySession& s) {
    play(s, GetParam().rest);
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
    expect_terminal_restored(s);
    expect_no_image(s);
  }

  std::string path_;
};

TEST_P(FaultAt, SignalsRestoreTheTerminalAndKill) {
  const EndingSignal cases[] = {{"Ctrl-C", SIGINT, "\x03"},
                                {"Ctrl-\\", SIGQUIT, "\x1c"},
                                {"SIGTERM", SIGTERM, nullptr},
                                {"SIGHUP", SIGHUP, nullptr}};
  const rlimit no_core{0, 0};  // SIGQUIT would leave a core file
  setrlimit(RLIMIT_CORE, &no_core);
  for (const EndingSignal& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession s(path_, options());
    reach(s);
    expect_ended_by(s, c);
    expect_no_image(s);
  }
}

// Ctrl-Z gives the shell its terminal back as it was found, without an image; on SIGCONT the
// program takes it again, repaints everything, and the dialogue goes on.
TEST_P(FaultAt, StopGivesTheTerminalBackAndContinueRepaints) {
  PtySession s(path_, options(PtySession::Start::kUnderShell));
  reach(s);
  const termios raw = s.settings_now();
  s.type("\x1a");
  ASSERT_TRUE(s.wait_stopped()) << s.screen_text();
  s.settle();
  EXPECT_TRUE(e2e::same_settings(s.settings_now(), s.settings_before()));
  EXPECT_TRUE(s.cursor_visible());
  expect_no_image(s);

  s.clear_view();  // what the shell writes meanwhile
  s.send_signal(SIGCONT);
  ASSERT_TRUE(wait_shown(s, GetParam())) << s.screen_text();
  s.settle();
  EXPECT_TRUE(e2e::same_settings(s.settings_now(), raw));
  finish(s);
}

// Too small a terminal shows the notice, without an image, while input goes on; large enough
// again, the whole screen comes back.
TEST_P(FaultAt, ResizeShowsTheNoticeThenTheWholeScreen) {
  PtySession s(path_, options());
  reach(s);
  s.resize(60, 20);
  ASSERT_TRUE(s.wait_for_text(kSmallNotice)) << s.screen_text();
  s.settle();
  expect_no_image(s);
  s.resize(80, 25);
  std::string shown = GetParam().shown;
  shown.erase(shown.find_last_not_of(' ') + 1);  // a row's trailing blanks cannot be seen
  ASSERT_TRUE(s.wait_until([&] {
    const std::string text = s.screen_text();
    const bool place_shown =
        shown.empty() ? s.images().shows_image() : text.find(shown) != std::string::npos;
    return place_shown && text.find("needs a terminal") == std::string::npos;
  })) << s.screen_text();
  s.settle();
  finish(s);
}

// The terminal goes away: the kernel hangs up the session, and the program dies of SIGHUP.
// Under nohup the hang-up is ignored, and the program sees the end of its input instead: at a
// prompt it ends with status 1; in the viewer the end counts as ESC, and the redraw question
// then meets the same end. Either way it ends at once and does not spin on a dead terminal.
TEST_P(FaultAt, TerminalGoneEndsTheProgram) {
  for (const bool nohup : {false, true}) {
    SCOPED_TRACE(nohup ? "SIGHUP ignored" : "SIGHUP");
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction ours {};
    if (nohup) sigaction(SIGHUP, &ignore, &ours);  // inherited by the program, as under nohup
    PtySession s(path_, options());
    if (nohup) sigaction(SIGHUP, &ours, nullptr);
    reach(s);
    ASSERT_TRUE(close_terminal_side());
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    if (nohup) {
      expect_exit_status(s, 1);
    } else {
      expect_killed_by(s, SIGHUP);
    }
  }
}

std::vector<Place> all_places() {
  return fault_places(data_file());
}

std::string place_name(const ::testing::TestParamInfo<Place>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Places, FaultAt, ::testing::ValuesIn(all_places()), place_name);

// Ctrl-D on an empty line ends the input at a prompt: status 1, a note on standard error.
using EndOfInputAt = FaultAt;

TEST_P(EndOfInputAt, PromptEndsWithStatusOne) {
  PtySession s(path_);
  reach(s);
  s.type("\x04");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 1);
  EXPECT_NE(s.error_output(), "");
  expect_terminal_restored(s);
}

std::vector<Place> prompt_places() {
  std::vector<Place> prompts;
  for (const Place& p : all_places()) {
    if (!p.in_viewer) prompts.push_back(p);
  }
  return prompts;
}

INSTANTIATE_TEST_SUITE_P(Places, EndOfInputAt, ::testing::ValuesIn(prompt_places()), place_name);

}  // namespace
}  // namespace fault
