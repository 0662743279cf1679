// The typical road through polepath, presented as a sixel or kitty terminal is sent it: every
// frame of the graphics screen (the plot, each cursor step, the grid, a zoom, the redraw
// question and its answer) decodes to exactly the Screen's plane, scaled to the cells, line
// pixels in the shade halfway between the terminal's colours; back in text mode no image is
// left. In braille and ASCII every frame shows each cell's picture, faint exactly where the
// cell's set pixels are all line pixels. The terminal here is a model
// (testing/image_terminal.h) with its own decoders.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "console/program_run.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/terminal/terminal_presenter.h"
#include "polepath/dialogue/polepath.h"
#include "testing/image_terminal.h"
#include "testing/script_source.h"
#include "testing/typed_keys.h"

namespace platform {
namespace {

using namespace typed_keys;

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

// Sixel colours travel as percentages.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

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
      if (is_image(config_.protocol)) {
        check_plane();
      } else {
        check_cells();
      }
      note_design_lines();
      shown_.push_back(shown());
      if (on_graphics_frame) on_graphics_frame(terminal_);
    } else {
      EXPECT_FALSE(terminal_.shows_image()) << "frame " << frames_;
    }
  }

  // The cells of the model terminal, for the key E.
  CellShape cell_shape() const override { return {config_.cells.width, config_.cells.height}; }

  void finish() override {
    frame_.clear();
    presenter_.render(frame_, TerminalPresenter::Show::kText);
    terminal_.feed(frame_);
  }

  const ImageTerminal& terminal() const { return terminal_; }
  int image_frames() const { return image_frames_; }
  // Called with the terminal after each frame of the graphics screen has been checked.
  std::function<void(const ImageTerminal&)> on_graphics_frame;
  // A digest of what the terminal showed at each frame of the graphics screen.
  const std::vector<std::size_t>& shown_frames() const { return shown_; }
  // Whether the graphics frames showed polepath's design lines ('Z') or not ('-'), one letter
  // for each run of frames alike.
  const std::string& design_line_runs() const { return design_line_runs_; }

 private:
  // Every pixel of the image rows is the plane's pixel under it, in the terminal's colours,
  // line pixels halfway between the two; the rows below the image show none.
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
        const int px = x * kCellPixels / config_.cells.width;
        const int py = y * kCellPixels / config_.cells.height;
        const Rgb expected = !screen_.pixel(px, py)       ? config_.background
                             : screen_.line_pixel(px, py) ? line_
                                                          : config_.foreground;
        wrong += !shown || !near(*shown, expected);
      }
    }
    EXPECT_EQ(wrong, 0) << "frame " << frames_;
  }

  // Every cell shows its picture character, faint exactly where it has set pixels and all of
  // them are line pixels.
  void check_cells() {
    const CellPicture picture =
        config_.protocol == Picture::kAscii ? CellPicture::kHalves : CellPicture::kBraille;
    int wrong = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kCols; ++col) {
        bool any = false;
        bool lines_only = true;
        for (int y = 0; y < kCellPixels; ++y) {
          for (int x = 0; x < kCellPixels; ++x) {
            const int px = (col - 1) * kCellPixels + x;
            const int py = (row - 1) * kCellPixels + y;
            if (!screen_.pixel(px, py)) continue;
            any = true;
            lines_only = lines_only && screen_.line_pixel(px, py);
          }
        }
        wrong +=
            terminal_.cell(row, col) != charset_.sent_char(screen_.shown_char(row, col, picture));
        wrong += terminal_.faint(row, col) != (any && lines_only);
      }
    }
    EXPECT_EQ(wrong, 0) << "frame " << frames_;
  }

  // What the terminal shows: the image's pixels, the cells and their intensity.
  std::size_t shown() const {
    std::u32string all;
    for (int y = 0; y < kRows * config_.cells.height; ++y) {
      for (int x = 0; x < kCols * config_.cells.width; ++x) {
        const std::optional<Rgb> p = terminal_.pixel(x, y);
        all += p ? static_cast<char32_t>(p->r << 16 | p->g << 8 | p->b) : U'-';
      }
    }
    for (int row = 1; row <= kRows + 1; ++row) {
      for (int col = 1; col <= kCols; ++col) {
        all += terminal_.cell(row, col);
        all += terminal_.faint(row, col) ? U'f' : U'n';
      }
    }
    return std::hash<std::u32string>{}(all);
  }

  void note_design_lines() {
    const char shown = screen_.cell(17, 1) == U'Z' ? 'Z' : '-';
    if (design_line_runs_.empty() || design_line_runs_.back() != shown) design_line_runs_ += shown;
  }

  const Screen& screen_;
  Config config_;
  // Lines: (foreground + background) / 2, channel by channel.
  Rgb line_{static_cast<std::uint8_t>((config_.foreground.r + config_.background.r) / 2),
            static_cast<std::uint8_t>((config_.foreground.g + config_.background.g) / 2),
            static_cast<std::uint8_t>((config_.foreground.b + config_.background.b) / 2)};
  TerminalCharset charset_ = TerminalCharset::utf8_terminal();
  TerminalPresenter presenter_;
  ImageTerminal terminal_;
  std::string frame_;
  int frames_ = 0;
  int image_frames_ = 0;
  std::string design_line_runs_;
  std::vector<std::size_t> shown_;
};

void PrintTo(const Config& config, std::ostream* out) {
  *out << config.name;
}

// The road up to the plot, the keys typed in the plot, ESC and N.
std::string road_with(const std::string& keys) {
  return "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rLocus\r" + keys + "\x1bN\r";
}

class TypicalRoadPictures : public ::testing::TestWithParam<Config> {
 protected:
  // Runs polepath's road with `keys` in the plot through the checked display.
  std::vector<std::size_t> run_road(const std::string& keys,
                                    const std::function<void(const CheckedDisplay&)>& after = {}) {
    Screen screen;
    CheckedDisplay display(screen, GetParam());
    ScriptSource source(road_with(keys));
    SilentSpeaker speaker;
    console::ProgramRun run(screen, display, source, true, speaker);
    run.run(polepath::polepath_main);
    EXPECT_FALSE(display.terminal().shows_image());
    EXPECT_EQ(display.terminal().faults(), "");
    if (after) after(display);
    return display.shown_frames();
  }
};

TEST_P(TypicalRoadPictures, EveryFrameOfThePlotIsThePlane) {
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
TEST_P(TypicalRoadPictures, DesignLinesAreDrawnAndRemovedInThePlane) {
  const std::string keys = std::string(kRight) + "D" + kRight + kRight + kLeft + "d" + kRight;
  run_road(keys,
           [](const CheckedDisplay& display) { EXPECT_EQ(display.design_line_runs(), "-Z-"); });
}

// The branches along the real axis show on the dim axis line: the plot's axis row holds both
// shades, in pixels and in cells.
TEST_P(TypicalRoadPictures, PointsOnTheAxisStandOutInTheFullShade) {
  const Config& c = GetParam();
  Screen screen;
  CheckedDisplay display(screen, c);
  int full = 0, dim = 0;
  display.on_graphics_frame = [&](const ImageTerminal& terminal) {
    if (display.image_frames() != 1) return;
    // The plane row of the real axis: the row of the plot area with the most line pixels.
    int axis = 0, most = 0;
    for (int y = 39; y <= 158; ++y) {
      int lines = 0;
      for (int x = 191; x <= 575; ++x) lines += screen.line_pixel(x, y);
      if (lines > most) std::tie(axis, most) = std::tie(y, lines);
    }
    ASSERT_GT(most, 200);
    if (is_image(c.protocol)) {
      const int y = (axis * c.cells.height + kCellPixels - 1) / kCellPixels;  // its first
      for (int x = 0; x < kCols * c.cells.width; ++x) {
        const std::optional<Rgb> p = terminal.pixel(x, y);
        full += p && near(*p, c.foreground);
        dim += p && !near(*p, c.foreground) && !near(*p, c.background);
      }
    } else {
      const int row = axis / kCellPixels + 1;
      for (int col = 25; col <= 72; ++col) {
        if (terminal.cell(row, col) == U' ') continue;
        (terminal.faint(row, col) ? dim : full) += 1;
      }
    }
  };
  ScriptSource source(road_with(""));
  SilentSpeaker speaker;
  console::ProgramRun run(screen, display, source, true, speaker);
  run.run(polepath::polepath_main);
  EXPECT_GT(full, is_image(c.protocol) ? 40 : 4);
  EXPECT_GT(dim, is_image(c.protocol) ? 40 : 4);
}

// The grid, zoom steps and cursor steps in a zoomed window: every frame is the plane; the
// grid pressed twice, and + then -, show what never pressing them shows.
TEST_P(TypicalRoadPictures, GridAndZoomFramesAndTheirUndoing) {
  const std::string steps = std::string(kRight) + kRight + kRight;
  // The frames from the last cursor step on: the step, (the keys,) the question, the answer.
  const auto last_three = [](const std::vector<std::size_t>& frames) {
    return std::vector<std::size_t>(frames.end() - 3, frames.end());
  };
  const std::vector<std::size_t> plain = run_road(steps + "aa");
  EXPECT_EQ(last_three(run_road(steps + "Gg")), last_three(plain));
  EXPECT_EQ(last_three(run_road(steps + "+-")), last_three(plain));
  const std::vector<std::size_t> walked = run_road("G" + steps + "=G" + steps + "-" + kLeft);
  EXPECT_GE(walked.size(), 12u);
  EXPECT_NE(walked[1], plain[0]);  // the grid shows
}

// The landmarks' marks, the landmark page and a damping ratio's page: every graphics frame is
// the plane and no image stays under a page; the marks pressed twice, and each page with the
// key that leaves it, show what never pressing them shows.
TEST_P(TypicalRoadPictures, LandmarkMarksAndPagesAndTheirUndoing) {
  const std::string steps = std::string(kRight) + kRight + kRight;
  const auto last_three = [](const std::vector<std::size_t>& frames) {
    return std::vector<std::size_t>(frames.end() - 3, frames.end());
  };
  const std::vector<std::size_t> plain = run_road(steps + "aa");
  const std::vector<std::size_t> marked = run_road("M" + steps + "m");
  EXPECT_NE(marked[1], plain[0]);  // the marks show
  EXPECT_EQ(last_three(marked), last_three(plain));
  EXPECT_EQ(last_three(run_road(steps + "L ")), last_three(plain));
  EXPECT_EQ(last_three(run_road(steps + "Z0.5\r ")), last_three(plain));
  EXPECT_EQ(last_three(run_road("M" + steps + "L m")), last_three(plain));
}

// The branches (B) and equal scale (E), alone, together and under a zoom: every graphics
// frame is the plane; each shows, and pressed again shows what never pressing it shows.
TEST_P(TypicalRoadPictures, BranchesAndEqualScaleAndTheirUndoing) {
  const std::string steps = std::string(kRight) + kRight + kRight;
  const auto last_three = [](const std::vector<std::size_t>& frames) {
    return std::vector<std::size_t>(frames.end() - 3, frames.end());
  };
  const std::vector<std::size_t> plain = run_road(steps + "aa");
  const std::vector<std::size_t> branches = run_road("B" + steps + "b");
  EXPECT_NE(branches[1], plain[0]);  // the branches show
  EXPECT_EQ(last_three(branches), last_three(plain));
  const std::vector<std::size_t> equal = run_road("E" + steps + "e");
  EXPECT_NE(equal[1], plain[0]);  // the wider window shows
  EXPECT_EQ(last_three(equal), last_three(plain));
  EXPECT_EQ(last_three(run_road("BE+" + steps + "-eb")), last_three(plain));
}

// The step response's page on the graphics screen: every frame, the page's among them, is the
// plane (its curve, band and axes in their shades); the page shows, and with the key that
// leaves it the road shows what never pressing it shows.
TEST_P(TypicalRoadPictures, StepResponsePageAndItsUndoing) {
  const std::string steps = std::string(kRight) + kRight + kRight;
  const auto last_three = [](const std::vector<std::size_t>& frames) {
    return std::vector<std::size_t>(frames.end() - 3, frames.end());
  };
  const std::vector<std::size_t> plain = run_road(steps + "aa");
  const std::vector<std::size_t> paged = run_road(steps + "T ");
  ASSERT_GE(paged.size(), 4u);
  EXPECT_NE(paged[paged.size() - 4], plain[plain.size() - 4]);  // the page shows
  EXPECT_EQ(last_three(paged), last_three(plain));
}

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Terminals, TypicalRoadPictures,
    ::testing::Values(
        Config{"Sixel10x20", Picture::kSixel, {10, 20}, kRows, kWhite, kBlack},
        Config{"Sixel8x16In25Rows", Picture::kSixel, {8, 16}, kRows - 1, kWhite, kBlack},
        Config{"Sixel12x24BlackOnWhite", Picture::kSixel, {12, 24}, kRows, kBlack, kWhite},
        Config{
            "Sixel9x17Coloured", Picture::kSixel, {9, 17}, kRows - 1, {0, 128, 255}, {40, 40, 30}},
        Config{"Sixel13x41InSeveralImages", Picture::kSixel, {13, 41}, kRows, kWhite, kBlack},
        Config{"Kitty10x20", Picture::kKitty, {10, 20}, kRows, kWhite, kBlack},
        Config{"Kitty8x16Coloured", Picture::kKitty, {8, 16}, kRows, {0, 128, 255}, {40, 40, 30}},
        Config{"Kitty13x27", Picture::kKitty, {13, 27}, kRows, kBlack, kWhite},
        Config{"Braille", Picture::kBraille, {8, 16}, kRows, kWhite, kBlack},
        Config{"Ascii", Picture::kAscii, {8, 16}, kRows, kWhite, kBlack}),
    [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
