// The overlay pen and the table of the overlays registered for a visit: drawings laid over the
// plot that keys turn on and off (the drawings are in viewer/overlays/). An overlay draws only
// through the pen, which places data points with the plot's own mapping for the frame shown and
// keeps every pixel inside the plot area: lines in platform::Ink::kLine (dimmer, like the axes),
// marks in Ink::kFull. The plot is drawn again under the overlays whenever one comes on or goes
// off (toggle_overlay, plot_redraw.h), so an overlay must draw the same for the same frame.
#pragma once

#include <array>
#include <string_view>

#include "platform/screen/screen.h"
#include "viewer/plot/plot_area.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

class OverlayPen {
 public:
  OverlayPen(platform::Screen& screen, const GraphicsWindow& window, const PlotFrame& frame,
             PixelRect area, int rows_up);

  // The frame shown: the data bounds of the plot area.
  const PlotFrame& frame() const { return frame_; }
  // The plot area's pixels, as shown.
  const PixelRect& area() const { return area_; }
  // The logical window of the graphics screen, and the rows the hints' scroll moves the plot
  // up by: with the frame, the plot's whole mapping.
  const GraphicsWindow& window() const { return window_; }
  int rows_up() const { return rows_up_; }

  // The shown pixel of a data point through the plot's mapping (far off the plane, or not
  // finite, for a point that is).
  PixelPos pixel_of(float x, float y) const;
  // A length beyond every point of the frame, from the origin: the far end of a ray.
  double beyond_frame() const;
  // Whether a pixel position lies in the plot area.
  bool inside(PixelPos p) const;

  // The part t0..t1 (within 0..1) of the segment from the data point (x1, y1) by (dx, dy)
  // that lies in the frame (Liang and Barsky); false when none does.
  bool clip_to_frame(double x1, double y1, double dx, double dy, double& t0, double& t1) const;

  // Sets the pixel at a pixel position when it lies in the plot area and in no kept-clear box.
  void dot(PixelPos p, platform::Ink ink);

  // Dots along the segment between two data points (its ends anywhere, but finite), about
  // kDotSpacing apart to the eye, each the pixel of a data point on the segment; only the part
  // inside the frame is drawn. The points are reckoned from the first end: give a ray its
  // start first and a far point second.
  void dotted_line(double x1, double y1, double x2, double y2, platform::Ink ink);
  // Dots along the arc of the circle of radius r about the data point (cx, cy) from angle a0 to
  // a1 (radians, a0 < a1), each the pixel of a data point on the circle: on the screen an
  // ellipse, as the mapping makes it. Only the part inside the frame is drawn.
  void dotted_arc(double cx, double cy, double r, double a0, double a1, platform::Ink ink);

  // Whether a box of pixels lies in the plot area and, grown by `margin` pixels on every side,
  // overlaps no kept-clear box and covers no full-shade pixel (a point, a mark, a glyph).
  bool fits(const PixelRect& box, int margin = 0) const;
  // Later dots of this pen leave the box alone (a label's place).
  void keep_clear(const PixelRect& box);
  // Text in the font's 8 x 8 glyphs, the top-left pixel of the first one at (x, y), drawn into
  // the plane: the glyphs' pixels set, clipped to the plot area; nothing cleared.
  void text(int x, int y, std::string_view ascii, platform::Ink ink);

  // The distance between neighbouring dots, in pixel columns, a pixel row counting as
  // kPixelAspect columns (the 640 x 200 screen shown at 4:3).
  static constexpr double kDotSpacing = 3.5;
  static constexpr double kPixelAspect = 2.4;

 private:
  static constexpr int kMaxKeptClear = 24;
  // The most dots of one line or arc: a bound on the work for any frame.
  static constexpr int kMaxDots = 8192;

  // Pixel columns per data unit in x, pixel rows per data unit in y.
  double column_scale() const;
  double row_scale() const;
  void arc_piece(double cx, double cy, double r, double a0, double a1, platform::Ink ink);

  platform::Screen& screen_;
  const GraphicsWindow& window_;
  PlotFrame frame_;
  PixelRect area_;
  int rows_up_;
  std::array<PixelRect, kMaxKeptClear> kept_clear_{};
  int kept_clear_count_ = 0;
};

// Registers an overlay for this visit, off; its id, or -1 when the table is full.
int add_overlay(ViewerState& state, OverlayDrawing draw, const void* context);
// Forgets every overlay: at the start of a visit.
void clear_overlays(ViewerState& state);
bool overlay_on(const ViewerState& state, int id);

// Draws every overlay that is on, in the order of registration, for the frame shown.
void draw_overlays(platform::Screen& screen, const ViewerState& state);

}  // namespace viewer
