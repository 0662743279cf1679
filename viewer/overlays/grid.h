// The damping and frequency grid of a plot of the s-plane: rays of constant damping ratio from
// the origin into the left half-plane, upper and lower, and arcs of constant natural frequency,
// all dotted in the line ink, computed with the plot's own mapping for the frame shown (so the
// arcs are ellipses on the 640 x 200 screen), clipped to the frame and labelled with their
// values where a label fits without covering a point. An overlay (overlay_pen.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The damping ratios of the rays.
inline constexpr std::array<float, 6> kGridDampings{0.2f, 0.4f, 0.5f, 0.6f, 0.707f, 0.8f};
// The most arcs in the frame.
inline constexpr int kMaxGridArcs = 7;

// The arcs ωn = k·h for k from `first` to `last` (none when last < first), with h = mantissa ·
// 10^exponent, the smallest of 1, 2 or 5 times a power of ten that puts at most kMaxGridArcs
// of them where the frame holds points of the left half-plane.
struct GridArcs {
  int mantissa = 1;
  int exponent = 0;
  long first = 1;
  long last = 0;
  double step() const;
  double radius(long k) const { return static_cast<double>(k) * step(); }
};
GridArcs grid_arcs(const PlotFrame& frame);

// The label of the arc k: its value k·h written out ("0.5", "20", "1.5E-07").
std::string arc_label(const GridArcs& arcs, long k);

// What a ray's label starts with in place of the damping ratio's leading 0, so that it is told
// apart from an arc's label of the same value: "Z.2" on a ray, "0.2" on an arc.
inline constexpr std::string_view kDampingPrefix = "Z";

// The overlay's drawing: the rays, the arcs and their labels for the pen's frame.
void draw_grid(OverlayPen& pen, const void* context);

}  // namespace viewer
