/*
 * Draws the landmarks in two passes over the span behind `context`: asymptotes become dotted rays,
 * then the other kinds are stamped as small patterns. Positions go through the pen's mapping on
 * each draw, while the patterns are laid out in screen pixels and so keep their size at any zoom.
 */
#include "viewer/overlays/locus_marks.h"

#include <cmath>
#include <numbers>

namespace viewer {

namespace {

using Kind = LocusMark::Kind;
using platform::Ink;

constexpr MarkStamp kPole{{
    "##.......##",
    "..##...##..",
    "....###....",
    "..##...##..",
    "##.......##",
}};
constexpr MarkStamp kZero{{
    "...#####...",
    ".##.....##.",
    "#.........#",
    ".##.....##.",
    "...#####...",
}};
constexpr MarkStamp kBreakaway{{
    "....###....",
    "..##...##..",
    "##.......##",
    "..##...##..",
    "....###....",
}};
constexpr MarkStamp kCrossing{{
    "###########",
    "#.........#",
    "#.........#",
    "#.........#",
    "###########",
}};
constexpr MarkStamp kCentroid{{
    "...........",
    ".....#.....",
    "...##.##...",
    ".....#.....",
    "...........",
}};
constexpr MarkStamp kCentroidOnMark{{
    ".....#.....",
    ".....#.....",
    "###########",
    ".....#.....",
    ".....#.....",
}};
// Blank, so that mark_stamp has a stamp to return for a kind drawn as a ray; stamping it sets no
// pixel.
constexpr MarkStamp kNone{{
    "...........",
    "...........",
    "...........",
    "...........",
    "...........",
}};

void stamp(OverlayPen& pen, const LocusMark& mark, const MarkStamp& s) {
  const PixelPos centre = pen.pixel_of(static_cast<float>(mark.x), static_cast<float>(mark.y));
  for (int r = 0; r < MarkStamp::kHeight; ++r) {
    for (int c = 0; c < MarkStamp::kWidth; ++c) {
      // A '.' is skipped, not cleared, so what lies under a stamp's gaps stays visible and
      // overlapping marks merge.
      if (s.rows[r][c] != '#') continue;
      // Offsets run from -5 to 5 across and -2 to 2 down; the odd sizes give the stamp a true
      // centre pixel.
      const float dx = static_cast<float>(c - MarkStamp::kWidth / 2);
      const float dy = static_cast<float>(r - MarkStamp::kHeight / 2);
      pen.dot({centre.x + dx, centre.y + dy}, Ink::kFull);
    }
  }
}

// Whether the mark's pixel is that of a pole or a zero, whose stamp would hide the small cross.
bool on_pole_or_zero(const OverlayPen& pen, std::span<const LocusMark> marks,
                     const LocusMark& mark) {
  const PixelPos p = pen.pixel_of(static_cast<float>(mark.x), static_cast<float>(mark.y));
  for (const LocusMark& other : marks) {
    if (other.kind != Kind::kPole && other.kind != Kind::kZero) continue;
    const PixelPos q = pen.pixel_of(static_cast<float>(other.x), static_cast<float>(other.y));
    // The test is on mapped positions, not plane coordinates, so its result can change with the
    // frame shown.
    if (q.x == p.x && q.y == p.y) return true;
  }
  return false;
}

// A ray from the centroid at `angle` degrees, dotted to the frame's edge.
void ray(OverlayPen& pen, const LocusMark& mark) {
  if (!std::isfinite(mark.x) || !std::isfinite(mark.y)) return;
  // The ray starts at the centroid, not the origin, so its length grows by |x| + |y|, which is
  // never less than the centroid's distance from the origin: (-3, 4) adds 7 for a distance of 5.
  const double far = pen.beyond_frame() + std::fabs(mark.x) + std::fabs(mark.y);
  const double a = mark.angle * std::numbers::pi / 180;
  const double x = mark.x + far * std::cos(a);
  const double y = mark.y + far * std::sin(a);
  // Finite but huge coordinates can still overflow in the sums above, and such a ray is dropped.
  if (std::isfinite(x) && std::isfinite(y)) pen.dotted_line(mark.x, mark.y, x, y, Ink::kLine);
}

}  // namespace

const MarkStamp& centroid_on_mark_stamp() {
  return kCentroidOnMark;
}

const MarkStamp& mark_stamp(Kind kind) {
  switch (kind) {
    case Kind::kPole:
      return kPole;
    case Kind::kZero:
      return kZero;
    case Kind::kBreakaway:
      return kBreakaway;
    case Kind::kCrossing:
      return kCrossing;
    case Kind::kCentroid:
      return kCentroid;
    case Kind::kAsymptote:
      break;
  }
  return kNone;
}

void draw_marks(OverlayPen& pen, const void* context) {
  const auto& marks = *static_cast<const std::span<const LocusMark>*>(context);
  // The rays first, so that the marks stand over their dots.
  for (const LocusMark& mark : marks) {
    if (mark.kind == Kind::kAsymptote) ray(pen, mark);
  }
  for (const LocusMark& mark : marks) {
    if (mark.kind == Kind::kAsymptote) continue;
    const bool covered = mark.kind == Kind::kCentroid && on_pole_or_zero(pen, marks, mark);
    stamp(pen, mark, covered ? kCentroidOnMark : mark_stamp(mark.kind));
  }
}

}  // namespace viewer
