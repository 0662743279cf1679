// The typical road through polepath, presented as a sixel or kitty terminal is sent it: every
// frame of the graphics screen (the plot, each cursor step, the redraw question and its answer)
// decodes to exactly the Screen's plane, scaled to the cells; back in text mode no image is
// left. The terminal here is a model (testing/image_terminal.h) with its own decoders.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/program_run.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/terminal/terminal_presenter.h"
#include "polepath/dialogue/polepath.h"
#include "testing/image_terminal.h"
#include "testing/script_source.h"

namespace platform {
namespace {

constexpr char kRight[] = "\x1b[C";
constexpr char kLeft[] = "\x1b[D";

// The typical road: G(s) = 1/(s(s + 1)(s + 2)), the gains 0 to 10, a title, a few cursor steps
// both ways, ESC, and the answer to the redraw question.
std::string typical_road(const std::string& title, const std::string& answer) {
  std::string keys = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\r" + title + "\r";
  for (int i = 0; i < 6; ++i) keys += kRight;
  keys += kLeft;
  return keys + "\x1b" + answer + "\r";
}

struct Config {
  const char* name;
  Picture protocol;
  CellSize cells;
  int image_rows;
  Rgb foreground;
  Rgb background;
};

// A display that sends each frame to the model terminal and checks it there.
class CheckedDisplay : public FrontEnd {
 public:
  CheckedDisplay(const Screen& screen, const Config& config)
      : screen_(screen),
        config_(config),
        presenter_(screen, charset_),
        terminal_(kCols, kRows + 1, config.cells) {
    ImageStyle style;
    style.cells = config.cells;
    style.foreground = config.foreground;
    style.background = config.background;
    style.image_rows = config.image_rows;
    presenter_.set_picture(config.protocol, style);
  }

  void present() override {
    frame_.clear();
    presenter_.render(frame_);
    if (frame_.empty()) return;
    terminal_.feed(frame_);
    ++frames_;
    if (screen_.mode() == 2) {
      ++image_frames_;
      check_plane();
      note_design_lines();
    } else {
      EXPECT_FALSE(terminal_.shows_image()) << "frame " << frames_;
    }
  }

  void finish() override {
    frame_.clear();
    presenter_.render(frame_, TerminalPresenter::Show::kText);
    terminal_.feed(frame_);
  }

  const ImageTerminal& terminal() const { return terminal_; }
  int image_frames() const { return image_frames_; }
  // Whether the graphics frames showed polepath's design lines ('Z') or not ('-'), one letter
  // for each run of frames alike.
  const std::string& design_line_runs() const { return design_line_runs_; }

 private:
  // Every pixel of the image rows is the plane's pixel under it, in the terminal's colours;
  // the rows below the image show none.
  void check_plane() {
    ASSERT_EQ(terminal_.faults(), "");
    const int width = kCols * config_.cells.width;
    const int image_height = config_.image_rows * config_.cells.height;
    int wrong = 0;
    for (int y = 0; y < (kRows + 1) * config_.cells.height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::optional<Rgb> shown = terminal_.pixel(x, y);
        if (y >= image_height) {
          wrong += shown.has_value();
          continue;
        }
        const bool lit = screen_.pixel(x * kCellPixels / config_.cells.width,
                                       y * kCellPixels / config_.cells.height);
        const Rgb expected = lit ? config_.foreground : config_.background;
        wrong += !shown || !near(*shown, expected);
      }
    }
    EXPECT_EQ(wrong, 0) << "frame " << frames_;
  }

  void note_design_lines() {
    const char shown = screen_.cell(17, 1) == U'Z' ? 'Z' : '-';
    if (design_line_runs_.empty() || design_line_runs_.back() != shown) design_line_runs_ += shown;
  }

  // Sixel colours travel as percentages.
  static bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }

  const Screen& screen_;
  Config config_;
  TerminalCharset charset_ = TerminalCharset::utf8_terminal();
  TerminalPresenter presenter_;
  ImageTerminal terminal_;
  std::string frame_;
  int frames_ = 0;
  int image_frames_ = 0;
  std::string design_line_runs_;
};

void PrintTo(const Config& config, std::ostream* out) {
  *out << config.name;
}

class TypicalRoadInPixels : public ::testing::TestWithParam<Config> {};

TEST_P(TypicalRoadInPixels, EveryFrameOfThePlotIsThePlane) {
  // A title of code-page-437 letters shows in pixels as typed.
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    Screen screen;
    CheckedDisplay display(screen, GetParam());
    ScriptSource keys(typical_road("Σ Übertragung ╬", answer));
    SilentSpeaker speaker;
    console::ProgramRun run(screen, display, keys, true, speaker);
    run.run(polepath::polepath_main);
    // The plot, 7 steps, the question and its answer: more frames than steps.
    EXPECT_GE(display.image_frames(), 9);
    EXPECT_FALSE(display.terminal().shows_image());
    EXPECT_EQ(display.terminal().faults(), "");
  }
}

// The design lines turned on, walked and turned off again: every frame is still the plane,
// and the frames show the lines in the panel's cells only between the two presses of D.
TEST_P(TypicalRoadInPixels, DesignLinesAreDrawnAndRemovedInThePlane) {
  std::string keys = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rDesign\r";
  keys += std::string(kRight) + "D" + kRight + kRight + kLeft + "d" + kRight + "\x1bN\r";
  Screen screen;
  CheckedDisplay display(screen, GetParam());
  ScriptSource source(keys);
  SilentSpeaker speaker;
  console::ProgramRun run(screen, display, source, true, speaker);
  run.run(polepath::polepath_main);
  EXPECT_EQ(display.design_line_runs(), "-Z-");
  EXPECT_FALSE(display.terminal().shows_image());
  EXPECT_EQ(display.terminal().faults(), "");
}

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Terminals, TypicalRoadInPixels,
    ::testing::Values(
        Config{"Sixel10x20", Picture::kSixel, {10, 20}, kRows, kWhite, kBlack},
        Config{"Sixel8x16In25Rows", Picture::kSixel, {8, 16}, kRows - 1, kWhite, kBlack},
        Config{"Sixel12x24BlackOnWhite", Picture::kSixel, {12, 24}, kRows, kBlack, kWhite},
        Config{
            "Sixel9x17Coloured", Picture::kSixel, {9, 17}, kRows - 1, {0, 128, 255}, {40, 40, 30}},
        Config{"Sixel13x41InSeveralImages", Picture::kSixel, {13, 41}, kRows, kWhite, kBlack},
        Config{"Kitty10x20", Picture::kKitty, {10, 20}, kRows, kWhite, kBlack},
        Config{"Kitty8x16Coloured", Picture::kKitty, {8, 16}, kRows, {0, 128, 255}, {40, 40, 30}},
        Config{"Kitty13x27", Picture::kKitty, {13, 27}, kRows, kBlack, kWhite}),
    [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
