/*
 * Drives whole visits of view_plot from typed scripts: browsing keys, an ESC that ends the browse,
 * then the answer line. The checks read back the screen, the tones and the transcript. Most tests
 * start from fresh state through visit; the last keeps one state across two visits.
 */
#include "viewer/view_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_console.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {
namespace {

using console::testing::ScriptedConsole;
using platform::RecordingSpeaker;
using Tones = std::vector<RecordingSpeaker::Tone>;

const RecordingSpeaker::Tone kEndTone{250, 0.7f};
const RecordingSpeaker::Tone kEscTone{350, 5};

// Entry 0 is the unused slot, so a count of 2 covers (1, 2) with k 3 and (-2, 0.5) with k 4.
const std::vector<PlotPoint> kPoints{{}, {1, 2, 3}, {-2, 0.5f, 4}};

// Runs one visit of the viewer; `answer` receives what view_plot returned.
int visit(ScriptedConsole& sc, int count, bool& answer) {
  ViewerState state;
  return sc.run([&](console::Console& c) {
    answer = view_plot(c, state, kPolepathProfile, kPoints, count, "G(s)", ReadoutMode::kLocus, 0);
  });
}

TEST(ViewPlot, OnlyExactlyYOrYAsksForARedrawAndTextModeFollowsEitherWay) {
  struct Case {
    const char* answer;
    bool redraw;
  };
  const Case cases[] = {{"y", true}, {"Y", true},    {"  y ", true}, {"N", false},
                        {"", false}, {"yes", false}, {"YY", false},  {"\"Y\"", true}};
  for (const Case& c : cases) {
    // ESC [ C is the right arrow and the lone ESC after it ends browsing; the rest answers the
    // question.
    ScriptedConsole sc(std::string("\x1b[C\x1b") + c.answer + "\n");
    bool answer = !c.redraw;
    EXPECT_EQ(visit(sc, 2, answer), 0) << c.answer;
    EXPECT_EQ(answer, c.redraw) << c.answer;
    EXPECT_EQ(sc.screen().mode(), 0) << c.answer;
    EXPECT_EQ(sc.screen().text_dump(), std::string(25, '\n')) << c.answer;
    // The step from point 1 to point 2 stays inside the list, so no end tone precedes the ESC one.
    EXPECT_EQ(sc.speaker().tones, Tones{kEscTone}) << c.answer;
  }
}

TEST(ViewPlot, RedrawQuestionStandsOnRow25BelowTheHints) {
  ScriptedConsole sc("\x1b");  // the input ends at the question
  bool answer = true;
  // Running out of input ends the run with 1 before the mode change, so the question is still on
  // the screen.
  EXPECT_EQ(visit(sc, 2, answer), 1);
  EXPECT_EQ(sc.screen().row_text(25), std::string(39, ' ') + "Redrawing ? Type Y if yes ?");
  EXPECT_EQ(sc.screen().row_text(23), std::string(39, ' ') + ": Press ESC to exit");
  const std::string& transcript = sc.transcript();
  EXPECT_TRUE(transcript.ends_with("\nRedrawing ? Type Y if yes ? \n")) << transcript;
}

TEST(ViewPlot, WithoutPointsOnlyTheAxesAreDrawnAndTheArrowsOnlySound) {
  ScriptedConsole sc("\x1b[C\x1b[Da\x1b");
  bool answer = true;
  visit(sc, 0, answer);
  EXPECT_EQ(sc.speaker().tones, (Tones{kEndTone, kEndTone, kEscTone}));
  // The frame runs from -1 to 1 both ways: the axes cross at pixel (383, 98) after the
  // scroll, and nothing else is set in the plot area.
  int set = 0;
  for (int y = 39; y <= 158; ++y)
    for (int x = 191; x <= 575; ++x) set += sc.screen().pixel(x, y);
  // 385 pixels across plus 120 down, less the crossing pixel that both axes share: 504.
  EXPECT_EQ(set, 385 + 120 - 1);
  EXPECT_TRUE(sc.screen().pixel(191, 98));
  EXPECT_TRUE(sc.screen().pixel(383, 39));
  for (int row = 12; row <= 16; ++row)
    for (int col = 1; col <= 20; ++col) EXPECT_EQ(sc.screen().shown_char(row, col), U' ');
  EXPECT_EQ(sc.transcript().find("* Data ::"), std::string::npos);
}

TEST(ViewPlot, ARedrawStartsAfreshWithTheCursorOnPointOne) {
  ScriptedConsole sc("\x1b[C\x1bY\na\x1bN\n");
  ViewerState state;
  std::vector<bool> answers;
  sc.run([&](console::Console& c) {
    for (int visit = 0; visit < 2; ++visit)
      answers.push_back(
          view_plot(c, state, kPolepathProfile, kPoints, 2, "G(s)", ReadoutMode::kLocus, 0));
  });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // The first visit left the cursor on point 2 and `a` does not move it, so 1 shows that the
  // second visit reset it.
  EXPECT_EQ(state.cursor.cursor_index, 1);
  // The second visit's panel shows point 1 again.
  EXPECT_NE(sc.transcript().find("K = \n   3.000\n"), std::string::npos);
}

}  // namespace
}  // namespace viewer
