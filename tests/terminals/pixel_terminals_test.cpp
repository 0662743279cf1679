// polepath's typical road in two more real terminals on a virtual X server, each picking the
// plot's picture from the terminal's own answers: kitty (kitty graphics) and mlterm (sixel).
// The screenshots of the plot and of two cursor steps must show exactly the Screen's plane,
// scaled to the cells. After ESC and N, and after Ctrl-C in the plot, the image must be gone:
// the terminal shows, cell by cell, ink where the program left a printed character and none
// anywhere else (no braille, no picture), and then the shell's text below, typed and echoed
// as usual. The expected screens come from the same keys run through polepath here, without
// a terminal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "polepath/dialogue/polepath.h"
#include "testing/graphics_snapshots.h"
#include "tests/terminals/polepath_window.h"
#include "tests/terminals/x_session.h"

namespace terminals {
namespace {

using platform::kCols;

constexpr int kSteps = 2;
// The window's rows: the program's 25, then the shell's lines and its cursor, never scrolled.
constexpr int kWindowRows = 30;

struct Terminal {
  const char* name;
  // The command before the program's, and how xdotool finds its window.
  std::vector<std::string> command;
  std::vector<std::string> search;
  std::vector<std::string> environment;
};

void PrintTo(const Terminal& t, std::ostream* out) {
  *out << t.name;
}

const std::string kRowsText = std::to_string(kWindowRows);

const Terminal kTerminals[] = {
    {"kitty",
     {"kitty",
      "--config",
      "NONE",
      "--class",
      "toolkit-e2e",
      "-o",
      "font_size=11",
      "-o",
      "remember_window_size=no",
      "-o",
      "initial_window_width=80c",
      "-o",
      "initial_window_height=" + kRowsText + "c",
      "-o",
      "window_padding_width=0",
      "-o",
      "placement_strategy=top-left",
      "-o",
      "foreground=#ffffff",
      "-o",
      "background=#000000",
      "-o",
      "cursor_blink_interval=0",
      "-o",
      "enable_audio_bell=no",
      "-o",
      "linux_display_server=x11"},
     {"--class", "toolkit-e2e"},
     // kitty draws with OpenGL, which Xvfb offers only in software.
     {"LIBGL_ALWAYS_SOFTWARE=1"}},
    {"mlterm",
     {"mlterm", "--title", "toolkit-e2e", "--sb=false", "--border", "0", "--geometry",
      "80x" + kRowsText + "+0+0", "--fg", "white", "--bg", "black", "--blink=false",
      "--logmsg=false", "--restart=false", "-e"},
     {"--name", "toolkit-e2e"},
     {}},
};

// The text the terminal shows, row by row from row 1: a character is ink, a blank none.
using Text = std::vector<std::string>;

// The rows of a screen as a terminal shows them at the end: its printed characters only.
Text screen_text(const platform::Screen& screen) {
  Text text;
  for (int row = 1; row <= platform::kRows; ++row) {
    text.push_back(console::testing::shown_row(screen, row, platform::CellPicture::kBlank));
  }
  return text;
}

class PolepathInPixelTerminal : public PolepathWindowTest,
                                public ::testing::WithParamInterface<Terminal> {
 protected:
  void SetUp() override {
    PolepathWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(x_.started()) << "Xvfb cannot start (is the xvfb package installed?)";
    grid_ = {kWindowRows, 0};
    shot_name_ = std::string(GetParam().name) + "-test";
    planes_ = road_planes(kSteps);
    ASSERT_GE(planes_.size(), static_cast<std::size_t>(kSteps + 2));
  }

  // Starts the terminal running polepath under a shell that, when polepath has ended, says
  // how and goes on echoing what is typed (Ctrl-C is polepath's alone: the shell only notes
  // it). The picture is left to the terminal's answers.
  void start_terminal() {
    std::vector<std::string> argv = GetParam().command;
    for (const char* word : {"env", "-u", "CONTROL_TOOLKIT_GRAPHICS", "LC_ALL=C.UTF-8", "sh", "-c",
                             "trap : INT; \"$0\"; echo \"ended $?\"; exec cat"}) {
      argv.emplace_back(word);
    }
    argv.push_back(polepath_);
    open_window(argv, GetParam().environment, GetParam().search);
  }

  // ESC, the redraw question declined, and the shell's line after the program's last screen.
  void leave_without_redrawing() {
    x_.xdotool({"key", "Escape"});
    x_.type("N\r");
    expect_shell_after("end", Text(platform::kRows), 0);
  }

  // Cells of the text's rows (from row 1) whose ink differs from the text; -1 when the
  // screenshot cannot be taken.
  int ink_mismatches(const x11::Shot& shot, const Text& text) const {
    if (shot.width == 0) return -1;
    const int cw = grid_.cell_width(shot);
    const int ch = grid_.cell_height(shot);
    int wrong = 0;
    for (int row = 0; row < static_cast<int>(text.size()); ++row) {
      for (int col = 0; col < kCols; ++col) {
        const std::string& line = text[row];
        const bool expected = col < static_cast<int>(line.size()) && line[col] != ' ';
        bool ink = false;
        for (int y = row * ch; y < (row + 1) * ch && !ink; ++y) {
          for (int x = col * cw; x < (col + 1) * cw && !ink; ++x) {
            ink = shot.lit(grid_.border + x, grid_.border + y, 64);
          }
        }
        wrong += ink != expected;
      }
    }
    return wrong;
  }

  void expect_text(const char* what, const Text& text) {
    expect_window_shows(what, [&](const x11::Shot& s) { return ink_mismatches(s, text); });
  }

  // The shell's lines after polepath's end: how it ended, then a typed line and its echo.
  void expect_shell_after(const char* what, Text text, int status) {
    text.push_back("ended " + std::to_string(status));
    expect_text(what, text);
    x_.type("readable\r");
    text.push_back("readable");
    text.push_back("readable");
    expect_text(what, text);
  }

  std::vector<platform::Screen> planes_;
};

TEST_P(PolepathInPixelTerminal, ThePlotItsStepsAndAnOrderlyEnd) {
  ASSERT_NO_FATAL_FAILURE(start_terminal());
  x_.type(kRoad);
  expect_plane("plot", planes_[0]);
  for (int i = 0; i < kSteps; ++i) x_.xdotool({"key", "Right"});
  expect_plane("steps", planes_[kSteps]);
  x_.xdotool({"key", "Escape"});
  expect_plane("question", planes_[kSteps + 1]);
  x_.type("N\r");
  expect_shell_after("end", Text(platform::kRows), 0);
}

TEST_P(PolepathInPixelTerminal, CtrlCInThePlotLeavesItsText) {
  ASSERT_NO_FATAL_FAILURE(start_terminal());
  x_.type(kRoad);
  expect_plane("plot", planes_[0]);
  x_.xdotool({"key", "ctrl+c"});
  expect_shell_after("ctrl-c", screen_text(planes_[0]), 130);
}

// The landmarks marked on the plot, the landmark page over it as text, the plot with its marks
// again after the page's key, and the plot as before once the marks are off.
TEST_P(PolepathInPixelTerminal, MarksAndTheLandmarkPage) {
  const std::vector<platform::Screen> planes = console::testing::graphics_screens(
      polepath::polepath_main, std::string(kRoad) + "ML m\x1bN\r");
  // The plot, with the marks, after the page, without the marks, the question, the answer.
  ASSERT_EQ(planes.size(), 6u);
  ASSERT_NO_FATAL_FAILURE(start_terminal());
  x_.type(kRoad);
  expect_plane("plot", planes[0]);
  x_.type("M");
  expect_plane("marks", planes[1]);
  x_.type("L");
  const Text page{" Landmarks of G(s) = N(s)/D(s)",
                  "",
                  " K of both signs; asymptotes and angles for K > 0",
                  " Pole      X = -2.000E+00  Y =  0.000E+00",
                  " Pole      X = -1.000E+00  Y =  0.000E+00",
                  " Pole      X =  0.000E+00  Y =  0.000E+00",
                  " Centroid  X = -1.000E+00  Q = 3",
                  " Asymptote A =   60.000",
                  " Asymptote A =  180.000",
                  " Asymptote A =  300.000",
                  " Breakaway X = -1.577E+00  Y =  0.000E+00  K = -3.849E-01",
                  " Breakaway X = -4.226E-01  Y =  0.000E+00  K =  3.849E-01",
                  " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
                  " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00",
                  " Stable    K from  0.000E+00 to  6.000E+00",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  "",
                  " Any key: back to the plot#"};  // and the text cursor after it
  expect_text("page", page);
  x_.type(" ");
  expect_plane("after the page", planes[2]);
  x_.type("m");
  expect_plane("marks off", planes[3]);
  leave_without_redrawing();
}

// The branches drawn over the plot in the full shade, and the plot as before once they are off.
TEST_P(PolepathInPixelTerminal, TheBranches) {
  const std::vector<platform::Screen> planes =
      console::testing::graphics_screens(polepath::polepath_main, std::string(kRoad) + "Bb\x1bN\r");
  // The plot, with the branches, without them, the question, the answer.
  ASSERT_EQ(planes.size(), 5u);
  ASSERT_NO_FATAL_FAILURE(start_terminal());
  x_.type(kRoad);
  expect_plane("plot", planes[0]);
  x_.type("B");
  expect_plane("branches", planes[1]);
  x_.type("b");
  expect_plane("branches off", planes[2]);
  leave_without_redrawing();
}

// The step response's page (the key T) in the picture the terminal chose: its curve and lines as
// the plane shows them, and after a key the plot as it was.
TEST_P(PolepathInPixelTerminal, TheStepResponsePageAndThePlotAfterIt) {
  ASSERT_NO_FATAL_FAILURE(start_terminal());
  ASSERT_NO_FATAL_FAILURE(expect_step_page_and_back());
  leave_without_redrawing();
}

INSTANTIATE_TEST_SUITE_P(Terminals, PolepathInPixelTerminal, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<Terminal>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace terminals
