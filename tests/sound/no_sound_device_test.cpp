// stabcheck in a terminal where no sound device can be opened: its one tone becomes the
// terminal bell, nothing reaches standard error, and the screen is the same as in a run with
// the machine's own sound set-up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

// Runs the dialogue for s^3 + 6s^2 + 11s + 6 to its end; the final screen is left in `s`.
void run_dialogue(PtySession& s) {
  answer(s, "* Order of Polynomial : ? ", "3");
  answer(s, "C 3  : ? ", "1");
  answer(s, "C 2  : ? ", "6");
  answer(s, "C 1  : ? ", "11");
  answer(s, "C 0  : ? ", "6");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
}

// ALSA configurations without a usable default device: none at all, and one on a card that
// does not exist. Without its errors silenced, ALSA reports both on standard error.
class NoSoundDevice : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    path_ = program_path("stabcheck");
    if (path_.empty()) GTEST_SKIP() << "stabcheck has not been built";
    config_ = testing::TempDir() + "no_sound_device.conf";
    std::ofstream(config_) << GetParam();
  }
  void TearDown() override {
    unsetenv("ALSA_CONFIG_PATH");
    std::remove(config_.c_str());
  }
  std::string path_;
  std::string config_;
};

TEST_P(NoSoundDevice, TheToneRingsTheBellAndNothingElseChanges) {
  PtySession usual(path_);
  run_dialogue(usual);
  if (HasFatalFailure()) return;

  setenv("ALSA_CONFIG_PATH", config_.c_str(), 1);
  PtySession s(path_);
  run_dialogue(s);
  if (HasFatalFailure()) return;
  EXPECT_EQ(s.bells(), 1);
  EXPECT_EQ(s.error_output(), "");
  EXPECT_EQ(s.screen_text(), usual.screen_text());
  EXPECT_TRUE(s.wait_for_text("**  3  roots in LHP", 0)) << s.screen_text();
  expect_terminal_restored(s);
}

INSTANTIATE_TEST_SUITE_P(Configs, NoSoundDevice,
                         testing::Values("", "pcm.!default { type hw card Missing }\n"));

}  // namespace
}  // namespace e2e
