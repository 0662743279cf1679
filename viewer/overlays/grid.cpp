#include "viewer/overlays/grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace viewer {

namespace {

using platform::Ink;

constexpr double kPi = std::numbers::pi;
constexpr int kMantissas[] = {1, 2, 5};
// Beyond this many arcs from zero to the frame, it lies too far out for whole-number steps.
constexpr double kMostSteps = 1e15;
// The most characters of a label written out without an exponent, and of any label.
constexpr int kPlainLabel = 6;
constexpr int kLongestLabel = 9;
// Between a label and the place on a line or arc it names, in pixels.
constexpr int kLabelGap = 3;
// The least room around a label to any point, and between two labels (a glyph's width).
constexpr int kLabelMargin = 2;
constexpr int kLabelSpacing = 8;
constexpr int kMaxLabels = static_cast<int>(kGridDampings.size()) + kMaxGridArcs;

double power_of_ten(int exponent) {
  return std::pow(10.0, exponent);
}

// value / (mantissa * 10^exponent), with the power of ten exact where it can be.
double in_steps(double value, int mantissa, int exponent) {
  return exponent < 0 ? value * power_of_ten(-exponent) / mantissa
                      : value / (mantissa * power_of_ten(exponent));
}

struct Label {
  PixelRect box;
  std::string text;
};

// The labels chosen so far, at most one per ray pair and per arc.
struct Labels {
  std::array<Label, kMaxLabels> entries{};
  int count = 0;
};

// Whether a box comes closer than kLabelSpacing to a label placed before.
bool crowded(const Labels& labels, const PixelRect& box) {
  const PixelRect room{box.left - kLabelSpacing, box.top - kLabelSpacing, box.right + kLabelSpacing,
                       box.bottom + kLabelSpacing};
  for (int i = 0; i < labels.count; ++i) {
    if (labels.entries[i].box.overlaps(room)) return true;
  }
  return false;
}

enum class Side { kLeft, kRight, kAbove, kBelow };

// The box of a label of `width` pixels on `side` of the anchor pixel.
PixelRect label_box(PixelPos anchor, int width, Side side) {
  const int x = static_cast<int>(anchor.x);
  const int y = static_cast<int>(anchor.y);
  const int h = platform::kCellPixels;
  switch (side) {
    case Side::kLeft:
      return {x - kLabelGap - width + 1, y - h / 2, x - kLabelGap, y + h / 2 - 1};
    case Side::kRight:
      return {x + kLabelGap, y - h / 2, x + kLabelGap + width - 1, y + h / 2 - 1};
    case Side::kAbove:
      return {x - width / 2, y - kLabelGap - h + 1, x - width / 2 + width - 1, y - kLabelGap};
    case Side::kBelow:
      break;
  }
  return {x - width / 2, y + kLabelGap, x - width / 2 + width - 1, y + kLabelGap + h - 1};
}

// Places the label at the first anchor and side where it fits; false when it fits nowhere.
template <std::size_t Anchors, std::size_t Sides>
bool place(OverlayPen& pen, Labels& labels, std::string text,
           const std::array<PixelPos, Anchors>& anchors, int anchor_count,
           const std::array<Side, Sides>& sides) {
  const int width = static_cast<int>(text.size()) * platform::kCellPixels;
  if (width == 0) return false;
  for (int a = 0; a < anchor_count; ++a) {
    if (!pen.inside(anchors[a])) continue;
    for (const Side side : sides) {
      const PixelRect box = label_box(anchors[a], width, side);
      if (!pen.fits(box, kLabelMargin) || crowded(labels, box)) continue;
      pen.keep_clear(box);
      labels.entries[labels.count++] = {box, std::move(text)};
      return true;
    }
  }
  return false;
}

std::string damping_label(float zeta) {
  std::string text = std::to_string(zeta);  // 0.200000, 0.707000
  text.erase(text.find_last_not_of('0') + 1);
  std::string label(kDampingPrefix);  // Z.2, Z.707: as wide as 0.2, 0.707
  label.append(text, 1);
  return label;
}

// The label of a ray pair near the frame's edge, on the upper ray where it fits, else on the
// lower one: beside a steep ray, above or below a flat one, as the screen shows them.
void place_damping_label(OverlayPen& pen, Labels& labels, float zeta) {
  const double far = pen.beyond_frame();
  const double along = std::sqrt(1.0 - static_cast<double>(zeta) * zeta);
  constexpr double kFractions[] = {0.97, 0.9, 0.82, 0.74, 0.66, 0.58, 0.5};
  for (const double sign : {1.0, -1.0}) {
    const double dx = -zeta * far;
    const double dy = sign * along * far;
    // The ray's part in the frame, from where it enters to where it leaves.
    double t0, t1;
    if (!pen.clip_to_frame(0, 0, dx, dy, t0, t1)) continue;
    std::array<PixelPos, std::size(kFractions)> anchors{};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
      const double t = t0 + (t1 - t0) * kFractions[i];
      anchors[i] = pen.pixel_of(static_cast<float>(t * dx), static_cast<float>(t * dy));
    }
    const PixelPos a = anchors.front();
    const PixelPos b = pen.pixel_of(static_cast<float>(t0 * dx), static_cast<float>(t0 * dy));
    const bool steep = std::fabs(a.x - b.x) < std::fabs(a.y - b.y) * OverlayPen::kPixelAspect;
    const std::array<Side, 4> beside{Side::kLeft, Side::kRight, Side::kAbove, Side::kBelow};
    const std::array<Side, 4> over{Side::kAbove, Side::kBelow, Side::kLeft, Side::kRight};
    if (place(pen, labels, damping_label(zeta), anchors, static_cast<int>(anchors.size()),
              steep ? beside : over))
      return;
  }
}

// The label of an arc where it crosses the negative real axis, below it or above; else beside
// the arc a little way up or down.
void place_arc_label(OverlayPen& pen, Labels& labels, const GridArcs& arcs, long k) {
  const double r = arcs.radius(k);
  constexpr double kTurns[] = {0, 0.2, -0.2, 0.4, -0.4, 0.6, -0.6, 0.8, -0.8, 1.0, -1.0};
  std::array<PixelPos, std::size(kTurns)> anchors{};
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    const double a = kPi - kTurns[i];
    anchors[i] = pen.pixel_of(static_cast<float>(r * std::cos(a)),
                              i == 0 ? 0.0f : static_cast<float>(r * std::sin(a)));
  }
  const std::array<Side, 4> sides{Side::kBelow, Side::kAbove, Side::kRight, Side::kLeft};
  place(pen, labels, arc_label(arcs, k), anchors, static_cast<int>(anchors.size()), sides);
}

}  // namespace

double GridArcs::step() const {
  return exponent < 0 ? mantissa / power_of_ten(-exponent) : mantissa * power_of_ten(exponent);
}

GridArcs grid_arcs(const PlotFrame& f) {
  GridArcs arcs;
  if (!(f.x_min <= 0)) return arcs;  // no left half-plane in the frame
  // The distances from the origin of the frame's left part, [x_min, min(x_max, 0)] by
  // [y_min, y_max]: every one between the nearest and the farthest is an arc through it.
  const double right = std::min(f.x_max, 0.0f);
  const double nearest = std::hypot(right, std::clamp(0.0f, f.y_min, f.y_max));
  const double farthest =
      std::hypot(static_cast<double>(f.x_min), std::max(std::fabs(f.y_min), std::fabs(f.y_max)));
  const double span = farthest - nearest;
  if (!(span > 0) || !std::isfinite(farthest)) return arcs;
  const int start = static_cast<int>(std::floor(std::log10(span / kMaxGridArcs))) - 1;
  for (int exponent = start; exponent <= start + 3; ++exponent) {
    for (const int mantissa : kMantissas) {
      const double first = std::max(1.0, std::ceil(in_steps(nearest, mantissa, exponent)));
      const double last = std::floor(in_steps(farthest, mantissa, exponent));
      if (last > kMostSteps) continue;
      if (last - first + 1 > kMaxGridArcs) continue;
      arcs = {mantissa, exponent, static_cast<long>(first), static_cast<long>(last)};
      return arcs;
    }
  }
  return arcs;
}

std::string arc_label(const GridArcs& arcs, long k) {
  // The value as its significant digits times a power of ten.
  long significant = k * arcs.mantissa;
  int exponent = arcs.exponent;
  while (significant % 10 == 0 && significant != 0) {
    significant /= 10;
    ++exponent;
  }
  std::array<char, 24> digits{};
  int count = 0;
  for (long v = significant; v > 0 || count == 0; v /= 10) digits[count++] = '0' + v % 10;
  std::reverse(digits.begin(), digits.begin() + count);

  std::array<char, 32> text{};
  int size = 0;
  const auto put = [&](char c) { text[size++] = c; };
  const int plain_size = exponent >= 0       ? count + exponent
                         : count > -exponent ? count + 1
                                             : 2 - exponent;
  if (plain_size <= kPlainLabel) {
    const int point = count + exponent;  // digits before the decimal point
    if (point <= 0) {
      put('0');
      put('.');
      for (int i = point; i < 0; ++i) put('0');
    }
    for (int i = 0; i < count; ++i) {
      if (i == point && point > 0) put('.');
      put(digits[i]);
    }
    for (int i = count; i < point; ++i) put('0');
    return std::string(text.data(), static_cast<std::size_t>(size));
  }
  // d.dddE-xx, or no label where that is too long to be read beside an arc.
  const int power = exponent + count - 1;
  const int magnitude = std::abs(power);
  const int power_digits = magnitude >= 100 ? 3 : 2;
  if (count + (count > 1 ? 1 : 0) + 2 + power_digits > kLongestLabel) return "";
  put(digits[0]);
  if (count > 1) put('.');
  for (int i = 1; i < count; ++i) put(digits[i]);
  put('E');
  put(power < 0 ? '-' : '+');
  if (power_digits == 3) put(static_cast<char>('0' + magnitude / 100));
  put(static_cast<char>('0' + magnitude / 10 % 10));
  put(static_cast<char>('0' + magnitude % 10));
  return std::string(text.data(), static_cast<std::size_t>(size));
}

void draw_grid(OverlayPen& pen, const void* /*context*/) {
  const PlotFrame& f = pen.frame();
  const GridArcs arcs = grid_arcs(f);
  // The labels' places first, so that the dots keep out of them.
  Labels labels;
  for (const float zeta : kGridDampings) place_damping_label(pen, labels, zeta);
  for (long k = arcs.first; k <= arcs.last; ++k) place_arc_label(pen, labels, arcs, k);

  const double far = pen.beyond_frame();
  for (const float zeta : kGridDampings) {
    const double along = std::sqrt(1.0 - static_cast<double>(zeta) * zeta);
    pen.dotted_line(0, 0, -zeta * far, along * far, Ink::kLine);
    pen.dotted_line(0, 0, -zeta * far, -along * far, Ink::kLine);
  }
  for (long k = arcs.first; k <= arcs.last; ++k)
    pen.dotted_arc(0, 0, arcs.radius(k), kPi / 2, 3 * kPi / 2, Ink::kLine);

  for (int i = 0; i < labels.count; ++i) {
    const Label& label = labels.entries[i];
    pen.text(label.box.left, label.box.top, label.text, Ink::kLine);
  }
}

}  // namespace viewer
