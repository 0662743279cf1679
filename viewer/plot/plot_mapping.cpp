#include "viewer/plot/plot_mapping.h"

namespace viewer {

namespace {

// A zero range (every value of that direction exactly 0) takes the other direction's range,
// centred on zero, or -1 to 1 when that one is zero too.
void widen_zero_range(float& lo, float& hi, float other_lo, float other_hi) {
  if (hi - lo != 0) return;
  const float other = other_hi - other_lo;
  const float half = other != 0 ? other * 0.5f : 1.0f;
  lo = -half;
  hi = half;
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

}  // namespace viewer
