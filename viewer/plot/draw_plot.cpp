/*
 * Turns a table of points into a complete plot, storing the frame, screen positions, window and
 * cursor sprite in the viewer's state as it goes. The range checks come before the mode change, so
 * an overflow is reported while the earlier screen mode still holds. set_window has to precede the
 * drawing, which converts its coordinates through state.window.
 */
#include "viewer/plot/draw_plot.h"

#include <algorithm>
#include <cmath>

#include "viewer/plot/graphics.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/plot_mapping.h"

namespace viewer {

namespace {

using console::Ending;

// The fixed centre of the cursor cross as it is first drawn, left of the move hint.
constexpr float kCrossX = -136;
// Window units, not pixels: with the window set below, (-136, 246) falls on pixel column 210, row
// 181.
constexpr float kCrossY = 246;

// Bounds and spans within the float range: data near the largest floats widen the frame past
// it, and an infinite span would map every point to nothing.
bool frame_is_finite(const PlotFrame& f) {
  // The spans need their own test: 3e38 and -3e38 are both finite floats, but their difference is
  // not.
  return std::isfinite(f.x_min) && std::isfinite(f.x_max) && std::isfinite(f.y_min) &&
         std::isfinite(f.y_max) && std::isfinite(f.x_max - f.x_min) &&
         std::isfinite(f.y_max - f.y_min);
}

// The arms are measured in window units too, about 0.8 pixel across and 0.33 down, so the cross
// comes out 14 pixels wide and 5 high.
void draw_cross(platform::Screen& screen, const GraphicsWindow& window) {
  const float cx = kCrossX;
  const float cy = kCrossY;
  draw_line(screen, window, cx - 8, cy, cx - 2, cy);
  draw_line(screen, window, cx + 2, cy, cx + 8, cy);
  draw_line(screen, window, cx, cy - 5, cx, cy - 1);
  draw_line(screen, window, cx, cy + 1, cx, cy + 5);
}

}  // namespace

void draw_plot(console::Console& console, ViewerState& state, const ViewerProfile& profile,
               const PlotRequest& request) {
  // Entry 0 of the table is unused, so 4 entries leave room for 3 points even if the request asks
  // for 5000. An empty table gives 0 instead of -1.
  const int room = std::max(static_cast<int>(request.points.size()) - 1, 0);
  const int n = state.point_count =
      std::clamp(request.count, 0, std::min({profile.point_count, kMaxPlotPoints, room}));
  const PlotFrame& frame = state.frame = scan_frame(request.points, n);
  if (!frame_is_finite(frame)) console.fatal_error("Overflow");
  for (int j = 1; j <= n; ++j) {
    const ScreenPoint p = map_to_screen(frame, request.points[j].x, request.points[j].y);
    // Only infinities end the program; a NaN point passes and keeps its index in the table.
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
  // Captured before the hints, because the last newline scrolls the picture up and the cross would
  // no longer stand at these coordinates. The corners match the ends of its arms.
  capture_sprite(screen, window, kCrossX - 8, kCrossY - 5, kCrossX + 8, kCrossY + 5,
                 state.cursor.sprite);

  console.locate(23, 40);
  console.print_text(profile.move_hint, Ending::kNewline);
  console.locate(24, 40);
  console.print_text(profile.exit_hint, Ending::kNewline);
}

}  // namespace viewer
