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

// Also while the graphics screen is shown as an image: the image is taken off.
TEST(Crash, TerminalIsRestoredWhateverTheCrash) {
  for (const char* graphics : {"", "sixel", "kitty"}) {
    for (const char* key : {"s", "f", "a"}) {
      SCOPED_TRACE(std::string(graphics) + " " + key);
      e2e::PtySession::Options options;
      options.cells = {10, 20};
      options.environment = {std::string("CONTROL_TOOLKIT_GRAPHICS=") + graphics};
      e2e::PtySession s(probe_path(), options);
      if (*graphics == '\0') {
        ASSERT_TRUE(s.wait_for_text("ready")) << s.screen_text();
      } else {
        ASSERT_TRUE(s.wait_until([&] { return s.images().shows_image(); })) << s.screen_text();
      }
      s.type(key);
      ASSERT_TRUE(s.wait_exit()) << s.screen_text();
      const int status = s.wait_status();
      EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0));
      e2e::expect_terminal_restored(s);
      EXPECT_FALSE(s.images().shows_image());
    }
  }
}

}  // namespace
}  // namespace fault
