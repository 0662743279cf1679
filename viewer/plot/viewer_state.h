// The viewer's own tables, rebuilt on every visit: the frame, the screen positions of the
// points, the cursor, the graphics window, the zoom windows and the overlays.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "viewer/plot/kept_screen.h"
#include "viewer/plot/plot_types.h"

namespace viewer {

// The data bounds of the plot after the margins.
struct PlotFrame {
  float x_min = 0;
  float x_max = 0;
  float y_min = 0;
  float y_max = 0;
};

// A range of the data plane, both ends included: a zoom window, the range a frame shows
// before its margins.
struct DataWindow {
  float x_min = 0;
  float x_max = 0;
  float y_min = 0;
  float y_max = 0;
  bool contains(float x, float y) const {
    return x >= x_min && x <= x_max && y >= y_min && y <= y_max;
  }
};

// A rectangle of plane pixels, both edges included.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool overlaps(const PixelRect& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
};

// A point's place in logical window units (y grows downward).
struct ScreenPoint {
  float sx = 0;
  float sy = 0;
};

// Entries 1 to N; entry 0 stays unused.
using ScreenPoints = std::array<ScreenPoint, kMaxPlotPoints + 1>;

// A captured pixel rectangle, row by row, put back by XOR. Larger captures keep their upper
// left part.
struct Sprite {
  static constexpr int kMaxWidth = 16;
  static constexpr int kMaxHeight = 8;
  int width = 0;
  int height = 0;
  std::array<std::uint8_t, kMaxWidth * kMaxHeight> pixels{};

  bool at(int x, int y) const { return pixels[y * kMaxWidth + x] != 0; }
};

struct CursorState {
  static constexpr float kOffsetX = 8;   // from a point to the sprite's left edge
  static constexpr float kOffsetY = 29;  // from a point to the sprite's top edge
  int cursor_index = 1;
  Sprite sprite;
};

// The logical coordinates of the whole graphics screen: the left and top edges and the pixels
// per logical unit in each direction, both scale factors in single precision.
struct GraphicsWindow {
  float x_left = 0;
  float y_edge = 0;  // the top edge when y grows downward, else the bottom edge
  float x_scale = 1;
  float y_scale = 1;
  bool y_down = true;
};

// What the caller hands over for one visit: entries 1 to count of `points` (entry 0 unused),
// the title, the readout mode and pi for the polar readout.
struct PlotRequest {
  std::span<const PlotPoint> points;
  int count = 0;
  std::string_view title;
  ReadoutMode mode = ReadoutMode::kLocus;
  float pi = 0;
};

// The windows zoomed into, the first one (depth 0) that of the points, each next one half as
// wide and high; `frame` is the first window's frame as the scan made it. With equal scale on
// (the key E) each window is shown widened in one direction about its centre, so that a unit is
// as long across as down in cells of `cell_width` by `cell_height` pixels; `shown` is the
// window shown at the depth.
struct ZoomState {
  static constexpr int kMaxDepth = 20;  // the smallest window: 2^-20 of the first
  std::array<DataWindow, kMaxDepth + 1> windows{};
  int depth = 0;
  PlotFrame first_frame;
  bool equal_scale = false;
  int cell_width = 1;
  int cell_height = 2;
  DataWindow shown;
};

class OverlayPen;  // see overlay_pen.h
using OverlayDrawing = void (*)(OverlayPen& pen, const void* context);

// The overlays registered for this visit, in the order they are drawn; see overlay_pen.h.
struct OverlayTable {
  static constexpr int kMaxOverlays = 8;
  struct Entry {
    OverlayDrawing draw = nullptr;
    const void* context = nullptr;
    bool on = false;
  };
  std::array<Entry, kMaxOverlays> entries{};
  int count = 0;
};

struct ViewerState {
  int point_count = 0;        // N of this visit
  bool design_lines = false;  // the key D has turned the design lines on in this visit
  PlotFrame frame;            // the frame shown: the scan's, or that of the zoom window
  ScreenPoints points;        // through `frame`
  CursorState cursor;
  GraphicsWindow window;
  ZoomState zoom;
  OverlayTable overlays;
  KeptScreen kept_screen;  // the plot while a page covers it
};

}  // namespace viewer
