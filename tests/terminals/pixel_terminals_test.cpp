// polepath's typical road in two more real terminals on a virtual X server, each picking the
// plot's picture from the terminal's own answers: kitty (kitty graphics) and mlterm (sixel).
// The screenshots of the plot and of two cursor steps must show exactly the Screen's plane,
// scaled to the cells. After ESC and N, and after Ctrl-C in the plot, the image must be gone:
// the terminal shows, cell by cell, ink where the program left a printed character and none
// anywhere else (no braille, no picture), and then the shell's text below, typed and echoed
// as usual. The expected screens come from the same keys run through polepath here, without
// a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "polepath/polepath.h"
#include "testing/graphics_snapshots.h"
#include "tests/terminals/x_session.h"

namespace {

using platform::kCellPixels;
using platform::kCols;

constexpr char kRoad[] = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rLocus\r";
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

class PolepathInPixelTerminal : public ::testing::TestWithParam<Terminal> {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("TOOLKIT_BIN");
    if (bin == nullptr) GTEST_SKIP() << "TOOLKIT_BIN is not set";
    polepath_ = std::string(bin) + "/polepath";
    if (access(polepath_.c_str(), X_OK) != 0) GTEST_SKIP() << "polepath has not been built";
    ASSERT_TRUE(x_.started()) << "Xvfb cannot start (is the xvfb package installed?)";
    std::string keys = kRoad;
    for (int i = 0; i < kSteps; ++i) keys += "\x1b[C";
    planes_ = console::testing::graphics_screens(polepath::polepath_main, keys + "\x1bN\r");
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
    terminal_ = std::make_unique<x11::Child>(argv, x_.display(), GetParam().environment);
    ASSERT_TRUE(x_.find_window(GetParam().search)) << "no window on " << x_.display();
    // The first prompt is drawn once the program has the terminal in raw mode; keys typed
    // before would be dropped.
    ASSERT_TRUE(x_.wait_drawn()) << "polepath shows nothing";
    x_.xdotool({"mousemove", "10", "10"});  // without a window manager the focus follows it
  }

  struct Cells {
    int width = 0, height = 0;
  };
  static Cells cells_of(const x11::Shot& shot) {
    return {shot.width / kCols, shot.height / kWindowRows};
  }

  // Pixels of the program's 25 rows that differ from the plane scaled to the cells; -1 when
  // the screenshot cannot be taken.
  static int pixel_mismatches(const x11::Shot& shot, const platform::Screen& plane) {
    if (shot.width == 0) return -1;
    const Cells c = cells_of(shot);
    int wrong = 0;
    for (int y = 0; y < platform::kRows * c.height; ++y) {
      for (int x = 0; x < kCols * c.width; ++x) {
        const bool expected = plane.pixel(x * kCellPixels / c.width, y * kCellPixels / c.height);
        wrong += shot.lit(x, y) != expected;
      }
    }
    return wrong;
  }

  // Cells of the text's rows (from row 1) whose ink differs from the text; -1 when the
  // screenshot cannot be taken.
  static int ink_mismatches(const x11::Shot& shot, const Text& text) {
    if (shot.width == 0) return -1;
    const Cells c = cells_of(shot);
    int wrong = 0;
    for (int row = 0; row < static_cast<int>(text.size()); ++row) {
      for (int col = 0; col < kCols; ++col) {
        const std::string& line = text[row];
        const bool expected = col < static_cast<int>(line.size()) && line[col] != ' ';
        bool ink = false;
        for (int y = row * c.height; y < (row + 1) * c.height && !ink; ++y) {
          for (int x = col * c.width; x < (col + 1) * c.width && !ink; ++x) {
            ink = shot.lit(x, y, 64);
          }
        }
        wrong += ink != expected;
      }
    }
    return wrong;
  }

  // Takes screenshots until one shows what is expected (no mismatch), or the deadline passes.
  template <typename Mismatches>
  void expect_window_shows(const char* what, Mismatches mismatches) {
    const long deadline = x11::now_ms() + x11::kDeadlineMs;
    x11::Shot shot;
    int wrong = -1;
    while (x11::now_ms() < deadline) {
      shot = x_.screenshot();
      wrong = mismatches(shot);
      if (wrong == 0) return;
      x11::pause_ms(100);
    }
    const std::string saved = shot.save(std::string(GetParam().name) + "-test-" + what);
    ADD_FAILURE() << what << ": " << wrong << " differ; the screenshot is " << saved;
  }
  void expect_plane(const char* what, const platform::Screen& plane) {
    expect_window_shows(what, [&](const x11::Shot& s) { return pixel_mismatches(s, plane); });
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

  x11::XSession x_;
  std::string polepath_;
  std::vector<platform::Screen> planes_;
  std::unique_ptr<x11::Child> terminal_;
};

TEST_P(PolepathInPixelTerminal, ThePlotItsStepsAndAnOrderlyEnd) {
  start_terminal();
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
  start_terminal();
  x_.type(kRoad);
  expect_plane("plot", planes_[0]);
  x_.xdotool({"key", "ctrl+c"});
  expect_shell_after("ctrl-c", screen_text(planes_[0]), 130);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PolepathInPixelTerminal, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<Terminal>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
