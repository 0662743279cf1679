// Checks shared by the end-to-end tests of the three programs.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <string_view>

#include "tests/e2e/pty_harness.h"

namespace e2e {

// The program has ended and left the terminal as it found it: the same settings byte for
// byte, and the cursor shown.
inline void expect_terminal_restored(const PtySession& s) {
  ASSERT_TRUE(s.exited()) << s.screen_text();
  EXPECT_TRUE(same_settings(s.settings_now(), s.settings_before()));
  EXPECT_TRUE(s.cursor_visible());
}

inline void expect_exit_status(const PtySession& s, int status) {
  ASSERT_TRUE(s.exited()) << s.screen_text();
  ASSERT_TRUE(WIFEXITED(s.wait_status()))
      << "killed by signal " << WTERMSIG(s.wait_status()) << "\n"
      << s.error_output();
  EXPECT_EQ(WEXITSTATUS(s.wait_status()), status) << s.error_output();
}

inline void expect_killed_by(const PtySession& s, int sig) {
  ASSERT_TRUE(s.exited()) << s.screen_text();
  ASSERT_TRUE(WIFSIGNALED(s.wait_status())) << "exit status " << WEXITSTATUS(s.wait_status());
  EXPECT_EQ(WTERMSIG(s.wait_status()), sig);
}

// A signal that ends a program, and the key that raises it in the terminal (nullptr when it
// comes from outside).
struct EndingSignal {
  const char* name;
  int sig;
  const char* key;
};

// Raises the signal, by its key or from outside, and checks that the program dies of it and
// leaves the terminal restored.
inline void expect_ended_by(PtySession& s, const EndingSignal& ending) {
  if (ending.key != nullptr) {
    s.type(ending.key);
  } else {
    s.send_signal(ending.sig);
  }
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_killed_by(s, ending.sig);
  expect_terminal_restored(s);
}

// The terminal shows no image the program left behind, and none of its images was faulty.
inline void expect_no_image(const PtySession& s) {
  EXPECT_FALSE(s.images().shows_image());
  EXPECT_EQ(s.images().faults(), "");
}

// Waits for a prompt, then answers it.
inline void answer(PtySession& s, std::string_view prompt, std::string_view line) {
  ASSERT_TRUE(s.wait_for_text(prompt)) << "no \"" << prompt << "\" on\n" << s.screen_text();
  s.type_line(line);
}

// polepath's typical road up to the roots at K = 1: G(s) = 1/(s(s + 1)(s + 2)), orders 0 and
// 3, N = 1, D = 0 2 3 1. "Find more Roots ?" comes next.
inline void answer_typical_system(PtySession& s) {
  answer(s, "* Order of N(s): ? ", "0");
  answer(s, "* Order of D(s): ? ", "3");
  answer(s, "CN( 0 ):? ", "1");
  const char* const d[] = {"0", "2", "3", "1"};
  for (int i = 0; i < 4; ++i) answer(s, "CD( " + std::to_string(i) + " ):? ", d[i]);
  answer(s, " Location of Roots if K= ? ", "1");
}

// Whether the text holds a braille character with raised dots (U+2801 to U+28FF).
inline bool shows_braille(std::string_view text) {
  // In UTF-8: E2 A0 81 to E2 A3 BF.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    if (static_cast<unsigned char>(text[i]) == 0xE2 && b1 >= 0xA0 && b1 <= 0xA3) return true;
  }
  return false;
}

// The row that shows exactly `text`, 0 when none does.
inline int row_showing(const PtySession& s, std::string_view text, int rows = 25) {
  for (int r = 1; r <= rows; ++r) {
    if (s.row(r) == text) return r;
  }
  return 0;
}

}  // namespace e2e
