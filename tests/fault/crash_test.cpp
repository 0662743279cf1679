// A program that crashes while it holds the terminal still gives the terminal back: the
// settings as before, the cursor shown. The crash itself ends the program as it would have
// without us (a sanitizer's report in the sanitizer build, the signal otherwise).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace fault {
namespace {

std::string probe_path() {
  const char* bin = std::getenv("TOOLKIT_BIN");
  return bin == nullptr ? "" : std::string(bin) + "/../tests/crash_probe";
}

TEST(Crash, TerminalIsRestoredWhateverTheCrash) {
  for (const char* key : {"s", "f", "a"}) {
    SCOPED_TRACE(key);
    e2e::PtySession s(probe_path());
    ASSERT_TRUE(s.wait_for_text("ready")) << s.screen_text();
    s.type(key);
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    const int status = s.wait_status();
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
    e2e::expect_terminal_restored(s);
  }
}

}  // namespace
}  // namespace fault
