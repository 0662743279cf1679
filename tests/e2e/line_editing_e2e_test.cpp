// The editing keys at the prompts, in a pseudo-terminal: after each key the prompt's row shows
// the line and the cursor stands where the next character goes; Enter gives the line shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/typed_keys.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

using namespace typed_keys;
constexpr char kEndSs3[] = "\x1bOF";  // End as some terminals send it

struct Key {
  std::string bytes;
  std::string line;  // the line after the key
  int cursor;        // its cursor: characters before it
};

struct Case {
  const char* name;
  std::vector<Key> keys;
  const char* array_row;  // the row of s^1 in stabcheck's array: the value taken
};

// stabcheck's first coefficient of an order-1 polynomial, typed with the keys of each case;
// the array then shows the value the line gave.
TEST(LineEditingInTerminal, KeysGiveTheirLineAndTheScreenFollows) {
  const std::string path = program_path("stabcheck");
  if (path.empty()) GTEST_SKIP() << "stabcheck has not been built";
  const Case cases[] = {
      {"Left then insert",
       {{"12", "12", 2}, {kLeft, "12", 1}, {kLeft, "12", 0}, {"9", "912", 1}},
       " s^ 1  :    9.120E+02"},
      {"Home", {{"34", "34", 2}, {kHome, "34", 0}, {"1", "134", 1}}, " s^ 1  :    1.340E+02"},
      {"End",
       {{"56", "56", 2}, {kHome, "56", 0}, {kEndSs3, "56", 2}, {"7", "567", 3}},
       " s^ 1  :    5.670E+02"},
      {"Ctrl-A and Ctrl-E",
       {{"45", "45", 2},
        {"\x01"
         "6",
         "645", 1},
        {"\x05"
         "7",
         "6457", 4}},
       " s^ 1  :    6.457E+03"},
      {"Delete",
       {{"123", "123", 3}, {kHome, "123", 0}, {kDelete, "23", 0}},
       " s^ 1  :    2.300E+01"},
      {"Backspace inside the line",
       {{"123", "123", 3}, {kLeft, "123", 2}, {"\x7f", "13", 1}},
       " s^ 1  :    1.300E+01"},
      {"Ctrl-U",
       {{"99 12", "99 12", 5}, {kLeft, "99 12", 4}, {kLeft, "99 12", 3}, {"\x15", "12", 0}},
       " s^ 1  :    1.200E+01"},
      {"Ctrl-W",
       {{"12 99", "12 99", 5}, {"\x17", "12 ", 3}, {kRight, "12 ", 3}},
       " s^ 1  :    1.200E+01"},
      {"Up brings back the order typed before",
       {{"5", "5", 1}, {kUp, "1", 1}, {"8", "18", 2}},
       " s^ 1  :    1.800E+01"},
  };
  constexpr char kPrompt[] = "  C 1  : ? ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession s(path);
    answer(s, "* Order of Polynomial : ? ", "1");
    ASSERT_TRUE(s.wait_for_text(kPrompt)) << s.screen_text();
    const int row = s.cursor_row();
    for (const Key& k : c.keys) {
      s.type(k.bytes);
      const std::string expected = kPrompt + k.line;
      const int col = static_cast<int>(sizeof kPrompt - 1) + k.cursor + 1;
      ASSERT_TRUE(s.wait_until([&] {
        return s.row(row) == expected.substr(0, expected.find_last_not_of(' ') + 1) &&
               s.cursor_col() == col;
      })) << "after "
          << k.line << "|" << k.cursor << ":\n"
          << s.screen_text() << "\ncursor at " << s.cursor_col();
    }
    s.type("\r");
    answer(s, "C 0  : ? ", "5");
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
    EXPECT_NE(row_showing(s, c.array_row), 0) << s.screen_text();
  }
}

// In polepath, Up at the gain question brings back the gain typed before (past the answer to
// "Find more Roots ?"), and editing it gives a new gain whose roots are listed.
TEST(LineEditingInTerminal, UpRecallsTheGainTypedBefore) {
  const std::string path = program_path("polepath");
  if (path.empty()) GTEST_SKIP() << "polepath has not been built";
  PtySession s(path);
  answer_typical_system(s);
  answer(s, " Find more Roots ? Type Y if yes : ? ", "Y");
  ASSERT_TRUE(s.wait_until([&] { return row_showing(s, " Location of Roots if K= ?") != 0; }));
  s.type(kUp);
  ASSERT_TRUE(s.wait_for_text(" Location of Roots if K= ? Y")) << s.screen_text();
  s.type(kUp);
  ASSERT_TRUE(s.wait_until([&] { return row_showing(s, " Location of Roots if K= ? 1") != 0; }))
      << s.screen_text();
  s.type(std::string("0\r"));
  ASSERT_TRUE(s.wait_for_text("-3.308907      0")) << s.screen_text();
  EXPECT_NE(row_showing(s, " Location of Roots if K= ? 10"), 0) << s.screen_text();
  answer(s, " Find more Roots ? Type Y if yes : ? ", "n");
  s.type("\x03");
  ASSERT_TRUE(s.wait_exit());
  expect_terminal_restored(s);
}

// A full line rings the bell for a key past its 255 characters, also one inserted inside it.
TEST(LineEditingInTerminal, AFullLineRingsForAnInsert) {
  const std::string path = program_path("stabcheck");
  if (path.empty()) GTEST_SKIP() << "stabcheck has not been built";
  PtySession s(path);
  ASSERT_TRUE(s.wait_for_text("* Order of Polynomial : ? "));
  s.type(std::string(255, '1'));
  s.type(kHome);
  s.type("2");
  ASSERT_TRUE(s.wait_until([&] { return s.bells() == 1; })) << s.bells();
  s.type(kEndSs3);
  s.type(
      "\x15"
      "3\r");
  ASSERT_TRUE(s.wait_for_text("C 3  : ? ")) << s.screen_text();
  s.type("\x03");
  ASSERT_TRUE(s.wait_exit());
}

}  // namespace
}  // namespace e2e
