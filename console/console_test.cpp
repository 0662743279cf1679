/*
 * Runs short console programs against scripted input and checks what they leave behind. Each test
 * hands the whole input to a ScriptedConsole as one string, and run passes a Console to the lambda
 * and gives back the exit status. The results are read after run: screen rows show where text
 * landed, while the transcript shows the same output as a plain stream, typed answers included.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "testing/scripted_console.h"

namespace console {
namespace {

using testing::ScriptedConsole;

TEST(Console, NextZoneEnding) {
  ScriptedConsole sc("");
  sc.run([](Console& c) {
    c.print_text("a", Ending::kNextZone);                   // to column 15
    c.print_text(std::string(14, 'b'), Ending::kNextZone);  // 15..28, cursor at 29: stays
    c.print_text("c", Ending::kNewline);
    c.print_text("", Ending::kNextZone);  // at column 1 already
    c.print_text("d", Ending::kNewline);
    // The cursor is then at column 73, past the last zone start at 71; the next would be 85,
    // beyond column 80.
    c.print_text(std::string(72, 'e'), Ending::kNextZone);  // no zone left: next line
    c.print_text("f", Ending::kNewline);
  });
  EXPECT_EQ(sc.screen().row_text(1), "a             " + std::string(14, 'b') + "c");
  EXPECT_EQ(sc.screen().row_text(2), "d");
  EXPECT_EQ(sc.screen().row_text(4), "f");
  EXPECT_EQ(sc.transcript(),
            "a             " + std::string(14, 'b') + "c\nd\n" + std::string(72, 'e') + "\nf\n");
}

TEST(Console, NumberAfterAFourteenCharacterNumberStartsInZoneTwo) {
  ScriptedConsole sc("");
  sc.run([](Console& c) {
    // Sign, eight characters of digits and point, four of exponent and the trailing blank make 14,
    // so the cursor is already at column 15 and no padding is added. The second blank before the 0
    // is its sign position.
    c.print_number(-5.012345E-02f, Ending::kNextZone);
    c.print_number(0, Ending::kNewline);
  });
  EXPECT_EQ(sc.screen().row_text(1), "-5.012345E-02  0");
}

TEST(Console, InputNumberRedoesUntilANumber) {
  // In turn: no number, a number above the float maximum of about 3.4E+38, a comma, and a number
  // whose inner blanks are dropped, giving 12.5.
  ScriptedConsole sc("abc\n1E+39\n1,2\n 1 2.5 \n");
  float value = 0;
  const int status = sc.run([&](Console& c) { value = c.input_number("* Order : "); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value, 12.5f);
  EXPECT_EQ(sc.transcript(),
            "* Order : ? abc\nRedo from start\n"
            "* Order : ? 1E+39\nOverflow\nRedo from start\n"
            "* Order : ? 1,2\nRedo from start\n"
            "* Order : ?  1 2.5 \n");
}

TEST(Console, InputTextWithEmptyPromptAndQuotes) {
  // An unquoted comma is refused; quotes keep the comma and the inner trailing blank, while blanks
  // outside them are dropped. Only the question is repeated, not the text printed before it.
  ScriptedConsole sc("a,b\n  \"x, y \"  \n");
  std::string text;
  sc.run([&](Console& c) {
    c.print_text("   CN(", Ending::kStay);
    text = c.input_text("");
  });
  EXPECT_EQ(text, "x, y ");
  EXPECT_EQ(sc.transcript(), "   CN(? a,b\nRedo from start\n?   \"x, y \"  \n");
}

TEST(Console, EndOfInputAtAPromptEndsWithStatusOne) {
  // One line for two prompts, so the second meets the end of input.
  ScriptedConsole sc("1\n");
  const int status = sc.run([](Console& c) {
    c.input_number("A ");
    c.input_number("B ");
  });
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(sc.note().empty());
  EXPECT_EQ(sc.transcript(), "A ? 1\nB ? \n");
}

TEST(Console, FatalErrorWaitsForAKeyAndEndsWithStatusOne) {
  ScriptedConsole sc("x");
  const int status = sc.run([](Console& c) {
    c.print_text("partial", Ending::kStay);
    c.fatal_error("File not found");
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(sc.transcript(), "partial\nFile not found\nHit any key to return to system\n");
  EXPECT_EQ(sc.screen().row_text(3), "Hit any key to return to system");
}

TEST(Console, EndProgramIsStatusZeroAndTonesReachTheSpeaker) {
  ScriptedConsole sc("");
  const int status = sc.run([](Console& c) {
    c.tone(250, 6);
    c.tone(350, 0.7f);
    c.end_program();
  });
  EXPECT_EQ(status, 0);
  const std::vector<platform::RecordingSpeaker::Tone> expected{{250, 6}, {350, 0.7f}};
  EXPECT_EQ(sc.speaker().tones, expected);
}

TEST(Console, LocateWritesANewlineOnlyAfterText) {
  ScriptedConsole sc("");
  sc.run([](Console& c) {
    c.clear_screen();
    // Nothing has been printed yet, so this move adds no newline to the transcript; the later one
    // ends the line of "Root".
    c.locate(3, 30);
    c.print_text("Root", Ending::kStay);
    c.locate(5, 32);
    c.print_text("Title", Ending::kNewline);
  });
  EXPECT_EQ(sc.transcript(), "Root\nTitle\n");
  EXPECT_EQ(sc.screen().row_text(3), std::string(29, ' ') + "Root");
}

}  // namespace
}  // namespace console
