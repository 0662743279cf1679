// The landmarks marked on the plot, an overlay (overlay_pen.h) that the key M turns on and off:
// each pole an x, each zero an o, each breakaway point a diamond, each crossing of the
// jw-axis a box, the centroid a small cross with its asymptotes as dotted rays to the frame's
// edge. Marks are placed with the plot's own mapping, in the full shade, about 11 pixel columns
// by 5 pixel rows (square to the eye on the 640 x 200 screen) and clipped to the frame; the
// rays are dim, as lines are.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "viewer/plot/overlay_pen.h"

namespace viewer {

// One landmark as the marks show it, at its place in the data plane.
struct LocusMark {
  enum class Kind : unsigned char {
    kPole,       // an x
    kZero,       // an o
    kBreakaway,  // a point where branches meet or leave the real axis
    kCrossing,   // a crossing of the jw-axis
    kCentroid,   // the centroid of the asymptotes
    kAsymptote,  // a ray from (x, y), the centroid, at `angle` degrees
  };
  Kind kind = Kind::kPole;
  double x = 0;
  double y = 0;
  double angle = 0;
};

// A mark's pixels as rows of '#' (set) and '.', centred on the landmark's pixel.
struct MarkStamp {
  static constexpr int kWidth = 11;
  static constexpr int kHeight = 5;
  std::array<std::string_view, kHeight> rows;
};

// The stamp of a kind (an asymptote has none: it is a ray).
const MarkStamp& mark_stamp(LocusMark::Kind kind);
// The centroid's stamp where it falls on the pixel of a pole or a zero: a plus sign across the
// whole stamp, which shows through the x or the o (the typical road's centroid is its pole -1).
const MarkStamp& centroid_on_mark_stamp();

// The overlay's drawing; `context` is a std::span<const LocusMark> that lives as long as the
// overlay is registered.
void draw_marks(OverlayPen& pen, const void* context);

}  // namespace viewer
