// The viewer's own tables, rebuilt on every visit: the frame, the screen positions of the
// points, the cursor and the graphics window.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "viewer/plot_types.h"

namespace viewer {

// The data bounds of the plot after the margins.
struct PlotFrame {
  float x_min = 0;
  float x_max = 0;
  float y_min = 0;
  float y_max = 0;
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
// the title, the readout mode, and pi for the polar readout.
struct PlotRequest {
  std::span<const PlotPoint> points;
  int count = 0;
  std::string_view title;
  ReadoutMode mode = ReadoutMode::kLocus;
  float pi = 0;
};

struct ViewerState {
  int point_count = 0;        // N of this visit
  bool design_lines = false;  // the key D has turned the design lines on in this visit
  PlotFrame frame;
  ScreenPoints points;
  CursorState cursor;
  GraphicsWindow window;
};

}  // namespace viewer
