/*
 * Draws the overlays that are switched on, dot by dot, over the plot. Lines and arcs are first
 * narrowed to the frame in data units, then stepped through the plot's mapping, and dot() makes
 * the final test against the plot area and the pen's kept-clear boxes. Every overlay gets a new
 * pen, so those boxes last for one overlay, while the pixels already on the screen are seen by the
 * next one's fits().
 */
#include "viewer/plot/overlay_pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/screen/font.h"
#include "viewer/plot/plot_mapping.h"

namespace viewer {

using platform::Ink;

// The screen and the window are held by reference and must outlive the pen; the frame and the area
// are copies.
OverlayPen::OverlayPen(platform::Screen& screen, const GraphicsWindow& window,
                       const PlotFrame& frame, PixelRect area, int rows_up)
    : screen_(screen), window_(window), frame_(frame), area_(area), rows_up_(rows_up) {}

PixelPos OverlayPen::pixel_of(float x, float y) const {
  return viewer::pixel_of(window_, map_to_screen(frame_, x, y), rows_up_);
}

// The sum of the bounds' magnitudes is at least the distance between any two frame points;
// doubling leaves room and the 1 keeps it positive. A frame of -2..2 by -1..1 gives 13.
double OverlayPen::beyond_frame() const {
  const PlotFrame& f = frame_;
  return 2 * (std::fabs(f.x_min) + std::fabs(f.x_max) + std::fabs(f.y_min) + std::fabs(f.y_max)) +
         1;
}

// Compared as floats, so NaN fails and far values are refused before dot() converts to int.
bool OverlayPen::inside(PixelPos p) const {
  return p.x >= static_cast<float>(area_.left) && p.x <= static_cast<float>(area_.right) &&
         p.y >= static_cast<float>(area_.top) && p.y <= static_cast<float>(area_.bottom);
}

void OverlayPen::dot(PixelPos p, Ink ink) {
  if (!inside(p)) return;
  const int x = static_cast<int>(p.x);
  const int y = static_cast<int>(p.y);
  for (int i = 0; i < kept_clear_count_; ++i) {
    if (kept_clear_[i].contains(x, y)) return;
  }
  screen_.set_pixel(x, y, ink);
}

double OverlayPen::column_scale() const {
  return kMappedWidth / (static_cast<double>(frame_.x_max) - frame_.x_min) * window_.x_scale;
}

double OverlayPen::row_scale() const {
  return kMappedHeight / (static_cast<double>(frame_.y_max) - frame_.y_min) * window_.y_scale;
}

// Each side of the frame limits t: a negative p is an entry and raises t0, a positive one an exit
// and lowers t1. With x in 0..10, x1 = -5 and dx = 20 give t 0.25 to 0.75. A segment parallel to a
// side has p = 0 and is refused when it lies outside that side.
bool OverlayPen::clip_to_frame(double x1, double y1, double dx, double dy, double& t0,
                               double& t1) const {
  const PlotFrame& f = frame_;
  t0 = 0;
  t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - f.x_min, f.x_max - x1, y1 - f.y_min, f.y_max - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

void OverlayPen::dotted_line(double x1, double y1, double x2, double y2, Ink ink) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  double t0, t1;
  if (!clip_to_frame(x1, y1, dx, dy, t0, t1)) return;
  // The length of the whole segment to the eye, in pixel columns.
  const double length = std::hypot(dx * column_scale(), dy * row_scale() * kPixelAspect);
  // A frame of no width or height makes the scale infinite or NaN; nothing is drawn then.
  if (!std::isfinite(length)) return;
  // A segment 350 columns long steps by 0.01. One of no length steps by 1, which puts both its
  // dots on the same pixel.
  const double step = length > 0 ? kDotSpacing / length : 1;
  for (int i = 0; i < kMaxDots; ++i) {
    const double t = t0 + i * step;
    if (t > t1) break;
    dot(pixel_of(static_cast<float>(x1 + t * dx), static_cast<float>(y1 + t * dy)), ink);
  }
}

void OverlayPen::dotted_arc(double cx, double cy, double r, double a0, double a1, Ink ink) {
  const PlotFrame& f = frame_;
  // Written as negations so that NaN is refused too.
  if (!(r > 0) || !(a0 < a1)) return;
  if (cx >= f.x_min && cx <= f.x_max && cy >= f.y_min && cy <= f.y_max) {
    arc_piece(cx, cy, r, a0, a1, ink);
    return;
  }
  // Seen from a centre outside the frame, the frame fills less than half a turn: the angles of
  // its corners about the direction of its middle.
  const double middle = std::atan2((f.y_min + static_cast<double>(f.y_max)) / 2 - cy,
                                   (f.x_min + static_cast<double>(f.x_max)) / 2 - cx);
  double low = 0, high = 0;
  for (const double x : {f.x_min, f.x_max}) {
    for (const double y : {f.y_min, f.y_max}) {
      // The remainder brings the turn into -pi..pi, so corners on both sides of atan2's jump
      // compare properly: directions 3.1 and -3.1 are 0.08 apart, not 6.2.
      const double turn = std::remainder(std::atan2(y - cy, x - cx) - middle, 2 * std::numbers::pi);
      low = std::min(low, turn);
      high = std::max(high, turn);
    }
  }
  // The caller's angles may lie in another turn than atan2's, so the frame's range is tried in
  // five turns. With a0 = 0, a1 = 2 pi and the frame seen from -0.3 to 0.1, two pieces result: 0
  // to 0.1, and the last 0.3 before 2 pi.
  for (int n = -2; n <= 2; ++n) {
    const double shift = middle + 2 * std::numbers::pi * n;
    const double from = std::max(a0, shift + low);
    const double to = std::min(a1, shift + high);
    if (from <= to) arc_piece(cx, cy, r, from, to, ink);
  }
}

// Steps along the arc so that neighbouring dots stand kDotSpacing apart to the eye.
void OverlayPen::arc_piece(double cx, double cy, double r, double a0, double a1, Ink ink) {
  const double columns = r * column_scale();
  const double rows = r * row_scale() * kPixelAspect;
  double a = a0;
  for (int i = 0; i < kMaxDots && a <= a1; ++i) {
    dot(pixel_of(static_cast<float>(cx + r * std::cos(a)),
                 static_cast<float>(cy + r * std::sin(a))),
        ink);
    // Columns moved per radian at this angle: a circle 70 columns in radius to the eye steps by
    // 0.05. The step changes along an ellipse.
    const double speed = std::hypot(columns * std::sin(a), rows * std::cos(a));
    // Without a usable speed the angle could not advance.
    if (!(speed > 0) || !std::isfinite(speed)) return;
    a += kDotSpacing / speed;
  }
}

bool OverlayPen::fits(const PixelRect& box, int margin) const {
  if (box.left < area_.left || box.right > area_.right || box.top < area_.top ||
      box.bottom > area_.bottom)
    return false;
  // The margin may reach past the plot area; those pixels are examined too.
  const PixelRect grown{box.left - margin, box.top - margin, box.right + margin,
                        box.bottom + margin};
  for (int i = 0; i < kept_clear_count_; ++i) {
    if (kept_clear_[i].overlaps(grown)) return false;
  }
  for (int y = grown.top; y <= grown.bottom; ++y) {
    for (int x = grown.left; x <= grown.right; ++x) {
      if (screen_.pixel(x, y) && !screen_.line_pixel(x, y)) return false;
    }
  }
  return true;
}

// Holds at most kMaxKeptClear boxes; a further one is ignored. text() does not consult them, so a
// label may be written after its place is reserved.
void OverlayPen::keep_clear(const PixelRect& box) {
  if (kept_clear_count_ < kMaxKeptClear) kept_clear_[kept_clear_count_++] = box;
}

void OverlayPen::text(int x, int y, std::string_view ascii, Ink ink) {
  for (const char c : ascii) {
    const platform::Glyph& glyph = platform::glyph_for(static_cast<unsigned char>(c));
    for (int gy = 0; gy < platform::kCellPixels; ++gy) {
      for (int gx = 0; gx < platform::kCellPixels; ++gx) {
        // Bit 7 is the glyph's leftmost pixel. Clipping is per pixel, so a glyph across the edge
        // is drawn in part.
        if (((glyph[gy] >> (7 - gx)) & 1) == 0 || !area_.contains(x + gx, y + gy)) continue;
        screen_.set_pixel(x + gx, y + gy, ink);
      }
    }
    x += platform::kCellPixels;
  }
}

// A null drawing also gives -1. The id is the table index, and the context is kept as a pointer,
// so it must stay alive while the overlay can be drawn.
int add_overlay(ViewerState& state, OverlayDrawing draw, const void* context) {
  OverlayTable& table = state.overlays;
  if (table.count == OverlayTable::kMaxOverlays || draw == nullptr) return -1;
  table.entries[table.count] = {draw, context, false};
  return table.count++;
}

void clear_overlays(ViewerState& state) {
  state.overlays = OverlayTable{};
}

// Accepts the -1 of a failed registration and answers false.
bool overlay_on(const ViewerState& state, int id) {
  return id >= 0 && id < state.overlays.count && state.overlays.entries[id].on;
}

void draw_overlays(platform::Screen& screen, const ViewerState& state) {
  const PixelRect area = plot_area(state.window, kScrolledRows);
  for (int i = 0; i < state.overlays.count; ++i) {
    const OverlayTable::Entry& entry = state.overlays.entries[i];
    if (!entry.on) continue;
    OverlayPen pen(screen, state.window, state.frame, area, kScrolledRows);
    entry.draw(pen, entry.context);
  }
}

}  // namespace viewer
