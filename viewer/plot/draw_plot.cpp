#include "viewer/plot/draw_plot.h"

#include <algorithm>
#include <cmath>

#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_area.h"

namespace viewer {

namespace {

using console::Ending;

// The fixed centre of the cursor cross as it is first drawn, left of the move hint.
constexpr float kCrossX = -136;
constexpr float kCrossY = 246;

// A zero range (every value of that direction exactly 0) takes the other direction's range,
// centred on zero, or -1 to 1 when that one is zero too.
void widen_zero_range(float& lo, float& hi, float other_lo, float other_hi) {
  if (hi - lo != 0) return;
  const float other = other_hi - other_lo;
  const float half = other != 0 ? other * 0.5f : 1.0f;
  lo = -half;
  hi = half;
}

// Bounds and spans within the float range: data near the largest floats widen the frame past
// it, and an infinite span would map every point to nothing.
bool frame_is_finite(const PlotFrame& f) {
  return std::isfinite(f.x_min) && std::isfinite(f.x_max) && std::isfinite(f.y_min) &&
         std::isfinite(f.y_max) && std::isfinite(f.x_max - f.x_min) &&
         std::isfinite(f.y_max - f.y_min);
}

void draw_cross(platform::Screen& screen, const GraphicsWindow& window) {
  const float cx = kCrossX;
  const float cy = kCrossY;
  draw_line(screen, window, cx - 8, cy, cx - 2, cy);
  draw_line(screen, window, cx + 2, cy, cx + 8, cy);
  draw_line(screen, window, cx, cy - 5, cx, cy - 1);
  draw_line(screen, window, cx, cy + 1, cx, cy + 5);
}

}  // namespace

PlotFrame frame_of(const DataWindow& w) {
  const float dy = (w.y_max - w.y_min) * kFrameMargin;
  const float dx = (w.x_max - w.x_min) * kFrameMargin;
  return {w.x_min - dx, w.x_max + dx, w.y_min - dy, w.y_max + dy};
}

PlotFrame scan_frame(std::span<const PlotPoint> points, int count) {
  PlotFrame f;
  for (int j = 1; j <= count; ++j) {
    const float x = points[j].x;
    const float y = points[j].y;
    if (x > f.x_max) f.x_max = x;
    if (x < f.x_min) f.x_min = x;
    if (y > f.y_max) f.y_max = y;
    if (y < f.y_min) f.y_min = y;
  }
  f = frame_of({f.x_min, f.x_max, f.y_min, f.y_max});
  const PlotFrame scanned = f;
  widen_zero_range(f.x_min, f.x_max, scanned.y_min, scanned.y_max);
  widen_zero_range(f.y_min, f.y_max, scanned.x_min, scanned.x_max);
  return f;
}

ScreenPoint map_to_screen(const PlotFrame& frame, float x, float y) {
  const float sx = (x - frame.x_min) / (frame.x_max - frame.x_min) * kMappedWidth - 160;
  const float sy = (-y + frame.y_min) / (frame.y_max - frame.y_min) * kMappedHeight + 201;
  return {sx, sy};
}

void draw_plot(console::Console& console, ViewerState& state, const ViewerProfile& profile,
               const PlotRequest& request) {
  const int room = std::max(static_cast<int>(request.points.size()) - 1, 0);
  const int n = state.point_count =
      std::clamp(request.count, 0, std::min({profile.point_count, kMaxPlotPoints, room}));
  const PlotFrame& frame = state.frame = scan_frame(request.points, n);
  if (!frame_is_finite(frame)) console.fatal_error("Overflow");
  for (int j = 1; j <= n; ++j) {
    const ScreenPoint p = map_to_screen(frame, request.points[j].x, request.points[j].y);
    if (std::isinf(p.sx) || std::isinf(p.sy)) console.fatal_error("Overflow");
    state.points[j] = p;
  }

  set_screen_mode(console, 2, 0);
  set_window(state.window, -399, -299, 400, 300, YAxis::kDown);
  platform::Screen& screen = console.screen();
  const GraphicsWindow& window = state.window;

  if (!profile.heading.empty()) {
    console.locate(profile.heading_place.row, profile.heading_place.col);
    console.print_text(profile.heading, Ending::kNewline);
  }
  console.locate(profile.title_place.row, profile.title_place.col);
  console.print_text(request.title, Ending::kNewline);

  draw_plot_layer(screen, window, frame, nullptr, request.points, state.points, n, 0);

  draw_cross(screen, window);
  capture_sprite(screen, window, kCrossX - 8, kCrossY - 5, kCrossX + 8, kCrossY + 5,
                 state.cursor.sprite);

  console.locate(23, 40);
  console.print_text(profile.move_hint, Ending::kNewline);
  console.locate(24, 40);
  console.print_text(profile.exit_hint, Ending::kNewline);
}

}  // namespace viewer
