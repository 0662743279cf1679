#include "viewer/plot/zoom.h"

#include <cmath>
#include <string_view>

#include "console/number_format.h"
#include "viewer/plot/plot_mapping.h"
#include "viewer/plot/plot_redraw.h"

namespace viewer {

namespace {

using console::Ending;

// The frame is the window and a margin on either side.
constexpr float kFramePerWindow = 1 + 2 * kFrameMargin;

// The window's ranges: rows 9 and 10 from column 1, at most 23 columns (the plot starts at 24).
constexpr int kRangeRow = 9;
constexpr int kRangeColumns = 23;
constexpr std::string_view kRangeMask = "##.###^^^^";

bool finite_frame(const PlotFrame& f) {
  const float width = f.x_max - f.x_min;
  const float height = f.y_max - f.y_min;
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

// A window to draw: it has a width and a height, and so has its frame, within the floats.
bool drawable(const DataWindow& w) {
  return w.x_min < w.x_max && w.y_min < w.y_max && finite_frame(frame_of(w));
}

// "X -1.500E+00  2.000E-01": the axis, then the window's two ends through the panel's mask.
void print_range(console::Console& console, int row, std::string_view axis, float from, float to) {
  console.locate(row, 1);
  console.print_text(axis, Ending::kStay);
  console.print_text(console::format_using(kRangeMask, from), Ending::kStay);
  console.print_text(" ", Ending::kStay);
  console.print_text(console::format_using(kRangeMask, to), Ending::kNewline);
}

// The window's ranges while zoomed or at equal scale; else their cells blanked on the Screen
// only.
void show_ranges(console::Console& console, const ZoomState& zoom) {
  if (zoom.depth > 0 || zoom.equal_scale) {
    const DataWindow& w = zoom.shown;
    print_range(console, kRangeRow, "X ", w.x_min, w.x_max);
    print_range(console, kRangeRow + 1, "Y ", w.y_min, w.y_max);
    return;
  }
  platform::Screen& screen = console.screen();
  const int row = screen.row();
  const int col = screen.col();
  for (int r = kRangeRow; r <= kRangeRow + 1; ++r) {
    screen.locate(r, 1);
    for (int c = 1; c <= kRangeColumns; ++c) screen.put_char(U' ');
  }
  screen.locate(row, col);
}

// The frame and the screen points of the window at the zoom's depth; the cursor is off.
void map_window(ViewerState& state, const PlotRequest& request) {
  ZoomState& zoom = state.zoom;
  const DataWindow& window = zoom.windows[zoom.depth];
  zoom.shown = zoom.equal_scale
                   ? equal_scale_window(window, state.window, zoom.cell_width, zoom.cell_height)
                   : window;
  state.frame = zoom.depth == 0 && !zoom.equal_scale ? zoom.first_frame : frame_of(zoom.shown);
  for (int j = 1; j <= state.point_count; ++j)
    state.points[j] = map_to_screen(state.frame, request.points[j].x, request.points[j].y);
}

// Puts `window` at the zoom's depth `depth` and shows it: the plot drawn again, the cursor on
// the same point, the ranges.
void show_window(console::Console& console, ViewerState& state, const PlotRequest& request,
                 int depth, const DataWindow& window) {
  platform::Screen& screen = console.screen();
  xor_cursor(screen, state);
  state.zoom.depth = depth;
  state.zoom.windows[depth] = window;
  map_window(state, request);
  draw_plot_again(screen, state, request);
  xor_cursor(screen, state);
  show_ranges(console, state.zoom);
}

const PlotPoint* cursor_point(const ViewerState& state, const PlotRequest& request) {
  if (state.point_count == 0) return nullptr;
  const PlotPoint& p = request.points[state.cursor.cursor_index];
  return std::isfinite(p.x) && std::isfinite(p.y) ? &p : nullptr;
}

}  // namespace

DataWindow window_of(const PlotFrame& f) {
  const float x_half = (f.x_max - f.x_min) / (2 * kFramePerWindow);
  const float y_half = (f.y_max - f.y_min) / (2 * kFramePerWindow);
  const float x_mid = f.x_min + (f.x_max - f.x_min) / 2;
  const float y_mid = f.y_min + (f.y_max - f.y_min) / 2;
  return {x_mid - x_half, x_mid + x_half, y_mid - y_half, y_mid + y_half};
}

DataWindow zoomed_window(const DataWindow& w, float x, float y) {
  const float x_half = (w.x_max - w.x_min) / 4;
  const float y_half = (w.y_max - w.y_min) / 4;
  return {x - x_half, x + x_half, y - y_half, y + y_half};
}

DataWindow centred_window(const DataWindow& w, float x, float y) {
  const float x_half = (w.x_max - w.x_min) / 2;
  const float y_half = (w.y_max - w.y_min) / 2;
  return {x - x_half, x + x_half, y - y_half, y + y_half};
}

void start_zoom(ZoomState& zoom, const PlotFrame& first_frame) {
  zoom.depth = 0;
  zoom.first_frame = first_frame;
  zoom.windows[0] = window_of(first_frame);
  zoom.equal_scale = false;
  zoom.shown = zoom.windows[0];
}

DataWindow equal_scale_window(const DataWindow& w, const GraphicsWindow& graphics, int cell_width,
                              int cell_height) {
  // Terminal pixels per data unit across and down, up to the frame's common margins and the
  // cell's 8 pixels of the screen each way.
  const double width = static_cast<double>(w.x_max) - w.x_min;
  const double height = static_cast<double>(w.y_max) - w.y_min;
  const double across = kMappedWidth * static_cast<double>(graphics.x_scale) * cell_width / width;
  const double down = kMappedHeight * static_cast<double>(graphics.y_scale) * cell_height / height;
  if (!(across > 0) || !(down > 0) || !std::isfinite(across) || !std::isfinite(down)) return w;
  DataWindow wide = w;
  if (across > down) {
    const float mid = w.x_min + (w.x_max - w.x_min) / 2;
    const float half = static_cast<float>(width * across / down / 2);
    wide.x_min = mid - half;
    wide.x_max = mid + half;
  } else {
    const float mid = w.y_min + (w.y_max - w.y_min) / 2;
    const float half = static_cast<float>(height * down / across / 2);
    wide.y_min = mid - half;
    wide.y_max = mid + half;
  }
  return drawable(wide) ? wide : w;
}

void toggle_equal_scale(console::Console& console, ViewerState& state, const PlotRequest& request) {
  ZoomState& zoom = state.zoom;
  zoom.equal_scale = !zoom.equal_scale;
  if (zoom.equal_scale) {
    const platform::CellShape cell = console.display().cell_shape();
    zoom.cell_width = cell.width > 0 ? cell.width : 1;
    zoom.cell_height = cell.height > 0 ? cell.height : 2;
  }
  show_window(console, state, request, zoom.depth, zoom.windows[zoom.depth]);
}

void zoom_in(console::Console& console, ViewerState& state, const PlotRequest& request) {
  const ZoomState& zoom = state.zoom;
  const PlotPoint* p = cursor_point(state, request);
  if (zoom.depth == ZoomState::kMaxDepth || p == nullptr) return;
  const DataWindow next = zoomed_window(zoom.windows[zoom.depth], p->x, p->y);
  if (!drawable(next)) return;
  show_window(console, state, request, zoom.depth + 1, next);
}

void zoom_out(console::Console& console, ViewerState& state, const PlotRequest& request) {
  const ZoomState& zoom = state.zoom;
  if (zoom.depth == 0) return;
  const int depth = zoom.depth - 1;
  DataWindow window = zoom.windows[depth];
  // The cursor may have walked out of the window it goes back to, since it was left.
  const PlotPoint* p = cursor_point(state, request);
  const DataWindow seen =
      zoom.equal_scale ? equal_scale_window(window, state.window, zoom.cell_width, zoom.cell_height)
                       : window;
  if (depth > 0 && p != nullptr && !seen.contains(p->x, p->y)) {
    const DataWindow centred = centred_window(window, p->x, p->y);
    if (drawable(centred)) window = centred;
  }
  show_window(console, state, request, depth, window);
}

void follow_cursor(console::Console& console, ViewerState& state, const PlotRequest& request) {
  const ZoomState& zoom = state.zoom;
  const PlotPoint* p = cursor_point(state, request);
  if (zoom.depth == 0 || p == nullptr) return;
  const DataWindow& window = zoom.windows[zoom.depth];
  if (zoom.shown.contains(p->x, p->y)) return;
  const DataWindow centred = centred_window(window, p->x, p->y);
  if (drawable(centred)) show_window(console, state, request, zoom.depth, centred);
}

}  // namespace viewer
