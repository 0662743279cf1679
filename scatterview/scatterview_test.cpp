#include "scatterview/scatterview.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scatterview/test_files.h"
#include "testing/scripted_console.h"
#include "testing/typed_keys.h"

namespace scatterview {
namespace {

using console::testing::ScriptedConsole;
using testing::ScratchDir;
using Tone = platform::RecordingSpeaker::Tone;

using namespace typed_keys;

struct ProgramRun {
  std::unique_ptr<ScriptedConsole> sc;
  int status;
};

ProgramRun run_program(const std::string& input) {
  ProgramRun run{std::make_unique<ScriptedConsole>(input), 0};
  run.status = run.sc->run(&scatterview_main);
  return run;
}

std::string start_up_transcript(const std::string& name) {
  return "\n\n          *   2D Dot Plot  *\n\n\n ** Input data file: xxx.DAT? " + name + "\n";
}

std::string questions_transcript(const std::string& title, const std::string& answer) {
  return "\n      Title of Plot   : ? " + title +
         "\n\n  **  Polar or Rec. Plot ? **\n\n           Enter P or R ? " + answer + "\n";
}

// The picture's row 4 with the title from column 30, as a line of the transcript.
std::string title_line(const std::string& title) {
  std::string line = "\n";
  line.append(29, ' ');
  line += title;
  line += '\n';
  return line;
}

// The line `row` (1 to 25) of a screen dump.
std::string dump_row(const std::string& dump, int row) {
  std::istringstream lines(dump);
  std::string line;
  for (int r = 1; r <= row; ++r) std::getline(lines, line);
  return line;
}

TEST(Scatterview, AsksItsQuestionsPlotsAndEndsOnN) {
  const ScratchDir dir;
  const std::string name = dir.write("data.dat", testing::lines_i_2i());
  const ProgramRun run = run_program(name + "\nMy title\nR\n" + kEsc + "N\n");

  EXPECT_EQ(run.status, 0);
  const std::string& transcript = run.sc->transcript();
  const std::string questions = start_up_transcript(name) + questions_transcript("My title", "R");
  EXPECT_EQ(transcript.substr(0, questions.size()), questions);
  // The picture shows the title on row 4 from column 30.
  EXPECT_NE(transcript.find(title_line("My title"), questions.size()), std::string::npos);
  const std::string redraw = "Redrawing ? Type Y if yes ? N\n";
  ASSERT_GE(transcript.size(), redraw.size());
  EXPECT_EQ(transcript.substr(transcript.size() - redraw.size()), redraw);

  const std::vector<Tone> tones{{250, 5}, {250, 5}, {350, 7}, {350, 5}};
  EXPECT_EQ(run.sc->speaker().tones, tones);
}

TEST(Scatterview, RedrawAsksForTitleAndReadoutAgainOnAClearedScreen) {
  const ScratchDir dir;
  const std::string name = dir.write("data.dat", testing::lines_i_2i("\n"));
  const std::string first_plot = name + "\nFirst\nR\n" + kEsc + "Y\n";

  // The input ends at the readout question of the second pass: the screen shows that pass.
  const ProgramRun asking = run_program(first_plot + "Second\n");
  EXPECT_EQ(asking.status, 1);
  platform::Screen& screen = asking.sc->screen();
  EXPECT_EQ(screen.mode(), 0);
  EXPECT_EQ(screen.row_text(1), "");
  EXPECT_EQ(screen.row_text(2), "      Title of Plot   : ? Second");
  EXPECT_EQ(screen.row_text(4), "  **  Polar or Rec. Plot ? **");
  EXPECT_EQ(screen.row_text(6), "           Enter P or R ?");
  EXPECT_EQ(screen.row_text(7), "");

  // The second plot shows the same points with the new title and readout.
  const ProgramRun twice = run_program(first_plot + "Second\np\na" + kEsc + "N\n");
  EXPECT_EQ(twice.status, 0);
  const std::string& transcript = twice.sc->transcript();
  EXPECT_NE(
      transcript.find("Redrawing ? Type Y if yes ? Y\n" + questions_transcript("Second", "p")),
      std::string::npos);
  EXPECT_NE(transcript.find(title_line("Second")), std::string::npos);
  EXPECT_NE(transcript.find("R = \n 2.236E+00\nA = \n 63.43495 \n"), std::string::npos);
  const std::vector<Tone> tones{{250, 5}, {250, 5}, {350, 7}, {350, 5}, {350, 7}, {350, 5}};
  EXPECT_EQ(twice.sc->speaker().tones, tones);
}

TEST(Scatterview, AFileThatCannotBeReadEndsTheProgramBelowTheStartUp) {
  const ScratchDir dir;
  // 99 lines "i,2i", then "100" and a final line end: 199 numbers.
  std::string n199 = testing::lines_i_2i().substr(0, testing::lines_i_2i().find("100,"));
  n199 += "100\r\n";
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {dir.write("short.dat", n199), "Input past end of file"},
      {"", "Bad file name or number"},
      {dir.name("DATA1"), "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = run_program(c.name + "\nk");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.sc->note(), "");  // ended by the key, not by the end of the input
    EXPECT_EQ(run.sc->transcript(),
              start_up_transcript(c.name) + c.message + "\nHit any key to return to system\n");
    platform::Screen& screen = run.sc->screen();
    EXPECT_EQ(screen.mode(), 0);
    EXPECT_EQ(screen.row_text(3), "          *   2D Dot Plot  *");
    EXPECT_EQ(screen.row_text(6), c.name.empty() ? " ** Input data file: xxx.DAT?"
                                                 : " ** Input data file: xxx.DAT? " + c.name);
    EXPECT_EQ(screen.row_text(7), c.message);
    EXPECT_EQ(screen.row_text(8), "Hit any key to return to system");
    const std::vector<Tone> tones{{250, 5}, {250, 5}};
    EXPECT_EQ(run.sc->speaker().tones, tones);
  }
}

// Values that span the float range widen the frame past it: the plot is never drawn, and the
// program ends as it does on any other overflow.
TEST(Scatterview, AFrameBeyondTheFloatRangeEndsWithOverflow) {
  const ScratchDir dir;
  std::string huge;
  for (int i = 1; i <= 100; ++i) huge += i % 2 ? "3E+38,-3E+38\r\n" : "-3E+38,3E+38\r\n";
  const std::string name = dir.write("huge.dat", huge);
  const ProgramRun run = run_program(name + "\nT\nR\nk");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.sc->note(), "");
  EXPECT_EQ(run.sc->transcript(), start_up_transcript(name) + questions_transcript("T", "R") +
                                      "Overflow\nHit any key to return to system\n");
  EXPECT_EQ(run.sc->screen().mode(), 0);
}

TEST(Scatterview, TheNameIsUsedAsTypedWithoutAnExtension) {
  const ScratchDir dir;
  const std::string name = dir.write("DATA1", "3,4\n" + testing::lines_i_2i());
  dir.write("DATA1.DAT", testing::lines_i_2i());
  const ProgramRun run = run_program(name + "\nT\nR\na" + kEsc + "N\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.sc->transcript().find("X = \n 3.000E+00\nY = \n 4.000E+00\n"), std::string::npos);
}

TEST(Scatterview, OnlyPOrLowerCasePSelectsThePolarReadout) {
  const ScratchDir dir;
  const std::string name = dir.write("data.dat", testing::lines_i_2i());
  const std::string polar = "* Data ::\nR = \n 2.236E+00\nA = \n 63.43495 \n";
  const std::string rectangular = "* Data ::\nX = \n 1.000E+00\nY = \n 2.000E+00\n";
  const struct {
    const char* answer;
    const std::string& panel;
  } cases[] = {
      {"P", polar},       {"p", polar},      {"  p  ", polar},       {"R", rectangular},
      {"r", rectangular}, {"", rectangular}, {"Polar", rectangular}, {"\"P \"", rectangular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const ProgramRun run = run_program(name + "\nT\n" + c.answer + "\na" + kEsc + "N\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.sc->transcript().find(c.panel), std::string::npos);
  }
}

// The polar readout of points on the axes and in the quadrants, one right arrow at a time.
TEST(Scatterview, PolarReadoutGivesRadiusAndAngleInDegrees) {
  const ScratchDir dir;
  std::string data = "1,0\n0,2\n0,-2\n0,0\n-1,0\n-1,-1\n1,-1\n2,1\n1,0\n";
  for (int i = 10; i <= 100; ++i) data += "1,1\n";
  const std::string name = dir.write("polar.dat", data);
  std::string keys = "a";
  for (int i = 2; i <= 9; ++i) keys += kRight;

  // The input ends at the redraw question, so the plot stays on the screen.
  const ProgramRun run = run_program(name + "\nT\nP\n" + keys + kEsc);
  EXPECT_EQ(run.status, 1);
  const struct {
    const char* r;
    const char* a;
  } expected[] = {
      {" 1.000E+00", " 0 "},  {" 2.000E+00", " 90 "},       {" 2.000E+00", "-90 "},
      {" 0.000E+00", "-90 "}, {" 1.000E+00", " 180 "},      {" 1.414E+00", " 225 "},
      {" 1.414E+00", "-45 "}, {" 2.236E+00", " 26.56505 "}, {" 1.000E+00", " 0 "},
  };
  std::string panels;
  for (const auto& e : expected) {
    panels += std::string("* Data ::\nR = \n") + e.r + "\nA = \n" + e.a + "\n";
  }
  EXPECT_NE(run.sc->transcript().find(panels), std::string::npos);

  // After the angle 26.56505 the angle 0 leaves nothing of it on the screen.
  const std::string dump = run.sc->screen().text_dump();
  EXPECT_EQ(dump_row(dump, 15).substr(0, 20), "R =   1.000E+00     ");
  EXPECT_EQ(dump_row(dump, 16).substr(0, 20), "A =   0             ");
}

// Zoom on the spiral example: + shows half the window about the cursor's point, whose values
// the panel gives, with the window's ranges above the panel; a walk outwards moves the window
// along with the cursor; + then - leaves the plot as it was.
TEST(Scatterview, ZoomFollowsTheCursorAlongTheSpiral) {
  const std::string spiral = std::string(TOOLKIT_SOURCE_DIR) + "/examples/spiral.dat";
  std::string to_60;
  for (int i = 1; i < 60; ++i) to_60 += kRight;
  // The numbers of row `row` from column `col` to 23, left of the plot.
  const auto numbers = [](const ProgramRun& run, int row, int col) {
    std::istringstream line(dump_row(run.sc->screen().text_dump(), row).substr(col - 1, 24 - col));
    std::vector<float> values;
    for (float v; line >> v;) values.push_back(v);
    return values;
  };
  std::vector<float> first_range;
  for (const int walked : {0, 40}) {
    SCOPED_TRACE(walked);
    std::string keys = to_60 + "+";
    for (int i = 0; i < walked; ++i) keys += kRight;
    const ProgramRun run = run_program(spiral + "\nSpiral\nR\n" + keys + kEsc);
    const std::vector<float> x_range = numbers(run, 9, 2);  // "X -1.234E+00  5.000E-01"
    const std::vector<float> y_range = numbers(run, 10, 2);
    const std::vector<float> x = numbers(run, 15, 5);  // "X =  7.648E-01"
    const std::vector<float> y = numbers(run, 16, 5);
    ASSERT_EQ(x_range.size(), 2u);
    ASSERT_EQ(y_range.size(), 2u);
    ASSERT_EQ(x.size(), 1u);
    ASSERT_EQ(y.size(), 1u);
    EXPECT_GE(x[0], x_range[0]);
    EXPECT_LE(x[0], x_range[1]);
    EXPECT_GE(y[0], y_range[0]);
    EXPECT_LE(y[0], y_range[1]);
    if (walked == 0) {
      EXPECT_NEAR((x_range[0] + x_range[1]) / 2, x[0], 2e-3);
      EXPECT_NEAR((y_range[0] + y_range[1]) / 2, y[0], 2e-3);
      first_range = x_range;
    } else {
      EXPECT_NE(x_range, first_range);  // the window has moved with the cursor
      EXPECT_NEAR(x_range[1] - x_range[0], first_range[1] - first_range[0], 2e-3);
    }
  }
  const ProgramRun zoomed = run_program(spiral + "\nSpiral\nR\n" + to_60 + "+-" + kEsc);
  const ProgramRun never = run_program(spiral + "\nSpiral\nR\n" + to_60 + "ab" + kEsc);
  EXPECT_EQ(zoomed.sc->screen().pixels_pbm(), never.sc->screen().pixels_pbm());
  EXPECT_EQ(zoomed.sc->screen().text_dump(), never.sc->screen().text_dump());
}

}  // namespace
}  // namespace scatterview
