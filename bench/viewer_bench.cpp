#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_run.h"
#include "platform/input/key_decode.h"
#include "platform/input/key_source.h"
#include "platform/input/keyboard.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/terminal/terminal_presenter.h"
#include "polepath/dialogue/polepath.h"
#include "testing/script_source.h"
#include "viewer/browse_points.h"
#include "viewer/plot/draw_plot.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot/zoom.h"

namespace viewer {
namespace {

// A console that shows nothing and reads nothing, so that only the viewer's work is timed.
struct QuietConsole {
  platform::Screen screen;
  platform::FrontEnd display;
  platform::ScriptSource source{""};
  platform::Keyboard keyboard{source, false};
  platform::SilentSpeaker speaker;
  console::Console console{screen, display, keyboard, speaker};
};

std::vector<PlotPoint> locus_points() {
  std::vector<PlotPoint> points(kMaxPlotPoints + 1);
  for (int j = 1; j <= kMaxPlotPoints; ++j)
    points[j] = {std::cos(j * 0.05f) * (j % 3 + 1), std::sin(j * 0.05f) * (j % 3), j * 0.1f};
  return points;
}

void BM_DrawPlot300Points(benchmark::State& bench) {
  QuietConsole q;
  ViewerState state;
  const std::vector<PlotPoint> points = locus_points();
  const PlotRequest request{points, kMaxPlotPoints, "Root locus", ReadoutMode::kLocus, 0};
  for (auto _ : bench) {
    draw_plot(q.console, state, kPolepathProfile, request);
    benchmark::DoNotOptimize(q.screen.version());
  }
}
BENCHMARK(BM_DrawPlot300Points);

// A locus of 300 points drawn, with the cursor walked back and forth along it.
struct WalkedPlot {
  QuietConsole q;
  ViewerState state;
  std::vector<PlotPoint> points = locus_points();
  int code = platform::scan::kRight;

  WalkedPlot() {
    draw_plot(q.console, state, kPolepathProfile,
              {points, kMaxPlotPoints, "Root locus", ReadoutMode::kLocus, 0});
  }
  void step() {
    move_cursor(q.console, state, code);
    if (state.cursor.cursor_index == kMaxPlotPoints) code = platform::scan::kLeft;
    if (state.cursor.cursor_index == 1) code = platform::scan::kRight;
  }
};

// One cursor step: two sprite XORs.
void BM_CursorStep(benchmark::State& bench) {
  WalkedPlot plot;
  for (auto _ : bench) plot.step();
}
BENCHMARK(BM_CursorStep);

const char* picture_name(platform::Picture p) {
  switch (p) {
    case platform::Picture::kBraille:
      return "braille";
    case platform::Picture::kAscii:
      return "ascii";
    case platform::Picture::kSixel:
      return "sixel";
    case platform::Picture::kKitty:
      return "kitty";
  }
  return "";
}

// The frames a terminal of cells of 10 x 20 pixels is sent, in the picture of the benchmark's
// argument.
struct Frames {
  explicit Frames(const platform::Screen& screen, platform::Picture picture)
      : presenter(screen, charset) {
    platform::ImageStyle style;
    style.cells = {10, 20};
    presenter.set_picture(picture, style);
  }
  std::size_t frame() {
    bytes.clear();
    presenter.render(bytes);
    return bytes.size();
  }
  platform::TerminalCharset charset = platform::TerminalCharset::utf8_terminal();
  platform::TerminalPresenter presenter;
  std::string bytes;
};

constexpr platform::Picture kPictures[] = {platform::Picture::kBraille, platform::Picture::kSixel,
                                           platform::Picture::kKitty};

// One cursor step and the terminal frame that shows it: the cells (or image rectangles) that
// changed since the last frame sent.
void BM_CursorStepWithTerminalFrame(benchmark::State& bench) {
  const platform::Picture picture = kPictures[bench.range(0)];
  bench.SetLabel(picture_name(picture));
  WalkedPlot plot;
  Frames frames(plot.q.screen, picture);
  frames.bytes.reserve(1 << 16);
  frames.frame();
  std::size_t bytes = 0;
  for (auto _ : bench) {
    plot.step();
    bytes += frames.frame();
  }
  bench.counters["bytes_per_step"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CursorStepWithTerminalFrame)->DenseRange(0, 2);

// The plot drawn again, and the terminal frame that shows it: the damping and frequency grid
// turned on or off (argument 1: 0), or a zoom in or out (1), the two in turn.
void BM_PlotDrawnAgainWithTerminalFrame(benchmark::State& bench) {
  const platform::Picture picture = kPictures[bench.range(0)];
  const bool zoom = bench.range(1) == 1;
  bench.SetLabel(std::string(picture_name(picture)) + (zoom ? " zoom" : " grid"));
  WalkedPlot plot;
  for (int i = 0; i < 40; ++i) plot.step();
  const PlotRequest request{plot.points, kMaxPlotPoints, "Root locus", ReadoutMode::kLocus, 0};
  VisitOverlays overlays;
  start_browsing(plot.q.console, plot.state, kPolepathProfile, overlays);
  Frames frames(plot.q.screen, picture);
  frames.bytes.reserve(1 << 20);
  frames.frame();
  std::size_t bytes = 0;
  bool in = false;
  for (auto _ : bench) {
    if (!zoom) {
      toggle_overlay(plot.q.console, plot.state, request, overlays.grid);
    } else if ((in = !in)) {
      zoom_in(plot.q.console, plot.state, request);
    } else {
      zoom_out(plot.q.console, plot.state, request);
    }
    bytes += frames.frame();
  }
  bench.counters["bytes_per_press"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlotDrawnAgainWithTerminalFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The typical road through polepath (G(s) = 1/(s(s + 1)(s + 2)), the gains 0 to 10) to its
// plot and 20 cursor steps with their panel, as a terminal is sent it: the bytes of the
// plot's first frame and of a cursor step (the mean of the 19 after the first, which also
// shows the panel for the first time).
void BM_TypicalRoadFrames(benchmark::State& bench) {
  const platform::Picture picture = kPictures[bench.range(0)];
  bench.SetLabel(picture_name(picture));
  struct Counting : platform::FrontEnd {
    Counting(const platform::Screen& screen, platform::Picture picture)
        : screen(screen), frames(screen, picture) {}
    void present() override {
      const std::size_t size = frames.frame();
      if (size > 0 && screen.mode() == 2) sizes.push_back(size);
    }
    const platform::Screen& screen;
    Frames frames;
    std::vector<std::size_t> sizes;
  };
  constexpr int kSteps = 20;
  std::string keys = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rBranches of 1/(s(s+1)(s+2))\r";
  for (int i = 0; i < kSteps; ++i) keys += "\x1b[C";
  keys += "\x1bN\r";
  std::size_t first = 0;
  double step = 0;
  for (auto _ : bench) {
    platform::Screen screen;
    Counting counting(screen, picture);
    platform::ScriptSource source(keys);
    platform::SilentSpeaker speaker;
    console::ProgramRun run(screen, counting, source, true, speaker);
    run.run(polepath::polepath_main);
    first = counting.sizes.at(0);
    std::size_t sum = 0;
    for (int i = 2; i <= kSteps; ++i) sum += counting.sizes.at(static_cast<std::size_t>(i));
    step = static_cast<double>(sum) / (kSteps - 1);
  }
  bench.counters["first_frame_bytes"] = static_cast<double>(first);
  bench.counters["step_bytes"] = step;
}
BENCHMARK(BM_TypicalRoadFrames)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace viewer

BENCHMARK_MAIN();
