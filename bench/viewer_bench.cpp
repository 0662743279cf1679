#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "console/console.h"
#include "platform/display.h"
#include "platform/key_decode.h"
#include "platform/key_source.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/terminal_render.h"
#include "testing/script_source.h"
#include "viewer/browse_points.h"
#include "viewer/draw_plot.h"

namespace viewer {
namespace {

// A console that shows nothing and reads nothing, so that only the viewer's work is timed.
struct QuietConsole {
  platform::Screen screen;
  platform::Display display;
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

// One cursor step and the terminal frame that shows it: the diff against the last frame sent.
void BM_CursorStepWithTerminalFrame(benchmark::State& bench) {
  WalkedPlot plot;
  const platform::TerminalCharset utf8 = platform::TerminalCharset::utf8_terminal();
  const platform::TextStyle kBraille{platform::CellPicture::kBraille, utf8};
  platform::FrontGrid front;
  std::string frame;
  frame.reserve(1 << 16);
  platform::render_frame(plot.q.screen, front, kBraille, frame);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    plot.step();
    frame.clear();
    platform::render_frame(plot.q.screen, front, kBraille, frame);
    bytes += frame.size();
  }
  bench.counters["bytes_per_step"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CursorStepWithTerminalFrame);

}  // namespace
}  // namespace viewer

BENCHMARK_MAIN();
