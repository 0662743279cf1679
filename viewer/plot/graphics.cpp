#include "viewer/plot/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace viewer {

namespace {

using platform::kPixelHeight;
using platform::kPixelWidth;

// Pixel positions beyond this are far off the plane; they never reach an int conversion.
constexpr float kFarPixel = 1.0e6f;

bool near_plane(float p) {
  return std::fabs(p) <= kFarPixel;  // false for NaN too
}

// Standard Bresenham between two pixels that both lie on the plane.
void rasterise(platform::Screen& screen, int x0, int y0, int x1, int y1, platform::Ink ink) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int step_x = x0 < x1 ? 1 : -1;
  const int step_y = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    screen.set_pixel(x0, y0, ink);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += step_y;
    }
  }
}

// Cohen-Sutherland outcodes of a pixel position against the plane.
constexpr int kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8;
constexpr double kLastColumn = kPixelWidth - 1;
constexpr double kLastRow = kPixelHeight - 1;

int outcode(double x, double y) {
  int code = 0;
  if (x < 0) code |= kLeft;
  if (x > kLastColumn) code |= kRight;
  if (y < 0) code |= kAbove;
  if (y > kLastRow) code |= kBelow;
  return code;
}

// Moves the ends of a finite segment onto the plane along the segment; false when no part of
// it lies on the plane. Each crossing is computed from a ratio of at most 1, so the error stays
// a small fraction of a pixel however far off the plane the ends lie.
bool clip_to_plane(double& x1, double& y1, double& x2, double& y2) {
  for (int round = 0; round < 4; ++round) {
    const int c1 = outcode(x1, y1);
    const int c2 = outcode(x2, y2);
    if ((c1 | c2) == 0) return true;
    if ((c1 & c2) != 0) return false;
    const int c = c1 != 0 ? c1 : c2;
    double x, y;
    if (c & (kAbove | kBelow)) {
      y = (c & kAbove) ? 0 : kLastRow;
      x = x1 + (x2 - x1) * ((y - y1) / (y2 - y1));
    } else {
      x = (c & kLeft) ? 0 : kLastColumn;
      y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
    }
    (c == c1 ? x1 : x2) = x;
    (c == c1 ? y1 : y2) = y;
  }
  return outcode(x1, y1) == 0 && outcode(x2, y2) == 0;
}

int nearest_pixel(double p, int last) {
  return std::clamp(static_cast<int>(std::lround(p)), 0, last);
}

}  // namespace

void set_screen_mode(console::Console& console, int mode, int /*colour_switch*/) {
  console.screen().set_mode(mode);
  console.display().cleared();
}

void set_window(GraphicsWindow& window, float x1, float y1, float x2, float y2, YAxis axis) {
  window.x_left = x1;
  window.y_down = axis == YAxis::kDown;
  window.y_edge = window.y_down ? y1 : y2;
  window.x_scale = static_cast<float>(kPixelWidth - 1) / (x2 - x1);
  window.y_scale = static_cast<float>(kPixelHeight - 1) / (y2 - y1);
}

float pixel_column(const GraphicsWindow& window, float x) {
  const float offset = x - window.x_left;
  const float scaled = offset * window.x_scale;
  return std::nearbyint(scaled);
}

float pixel_row(const GraphicsWindow& window, float y) {
  const float offset = window.y_down ? y - window.y_edge : window.y_edge - y;
  const float scaled = offset * window.y_scale;
  return std::nearbyint(scaled);
}

// The end pixels may lie anywhere (but finite): the segment is clipped to the plane in double
// precision before it is rasterised, so a huge line costs no more than one across the plane.
void draw_line(platform::Screen& screen, const GraphicsWindow& window, float x1, float y1, float x2,
               float y2, platform::Ink ink) {
  const double px1 = pixel_column(window, x1);
  const double py1 = pixel_row(window, y1);
  const double px2 = pixel_column(window, x2);
  const double py2 = pixel_row(window, y2);
  if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
    return;
  draw_pixel_line(screen, px1, py1, px2, py2, ink);
}

void draw_pixel_line(platform::Screen& screen, double px1, double py1, double px2, double py2,
                     platform::Ink ink) {
  if (!clip_to_plane(px1, py1, px2, py2)) return;
  rasterise(screen, nearest_pixel(px1, kPixelWidth - 1), nearest_pixel(py1, kPixelHeight - 1),
            nearest_pixel(px2, kPixelWidth - 1), nearest_pixel(py2, kPixelHeight - 1), ink);
}

void plot_point(platform::Screen& screen, const GraphicsWindow& window, float x, float y) {
  const float px = pixel_column(window, x);
  const float py = pixel_row(window, y);
  if (!near_plane(px) || !near_plane(py)) return;
  screen.set_pixel(static_cast<int>(px), static_cast<int>(py));
}

void capture_sprite(const platform::Screen& screen, const GraphicsWindow& window, float x1,
                    float y1, float x2, float y2, Sprite& sprite) {
  sprite.width = 0;
  sprite.height = 0;
  sprite.pixels.fill(0);
  const float px1 = pixel_column(window, x1);
  const float py1 = pixel_row(window, y1);
  const float px2 = pixel_column(window, x2);
  const float py2 = pixel_row(window, y2);
  if (!near_plane(px1) || !near_plane(py1) || !near_plane(px2) || !near_plane(py2)) return;
  const int left = static_cast<int>(std::min(px1, px2));
  const int top = static_cast<int>(std::min(py1, py2));
  sprite.width = std::min(static_cast<int>(std::fabs(px2 - px1)) + 1, Sprite::kMaxWidth);
  sprite.height = std::min(static_cast<int>(std::fabs(py2 - py1)) + 1, Sprite::kMaxHeight);
  for (int y = 0; y < sprite.height; ++y)
    for (int x = 0; x < sprite.width; ++x)
      sprite.pixels[y * Sprite::kMaxWidth + x] = screen.pixel(left + x, top + y) ? 1 : 0;
}

void xor_sprite(platform::Screen& screen, const GraphicsWindow& window, float x, float y,
                const Sprite& sprite) {
  const float px = pixel_column(window, x);
  const float py = pixel_row(window, y);
  if (!near_plane(px) || !near_plane(py)) return;
  const int left = static_cast<int>(px);
  const int top = static_cast<int>(py);
  for (int row = 0; row < sprite.height; ++row)
    for (int col = 0; col < sprite.width; ++col)
      if (sprite.at(col, row)) screen.xor_pixel(left + col, top + row);
}

}  // namespace viewer
