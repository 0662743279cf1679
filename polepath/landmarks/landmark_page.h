// The landmarks of a root locus as the page shows them: every value already rounded to the
// digits its mask shows, in tables of fixed size, so that the exact module fills them and the
// viewer only prints them.
#pragma once

#include <array>
#include <cstdint>

namespace polepath::landmarks {

// A value as "##.###^^^^" shows it: rounded half away from zero to four significant digits.
// Its magnitude is digits * 10^(exponent - 3), digits from 1000 to 9999; zero has digits 0,
// exponent 0 and no minus.
struct ShownValue {
  bool negative = false;
  int digits = 0;
  std::int32_t exponent = 0;

  bool operator==(const ShownValue&) const = default;
};

// An angle in degrees as "####.###" shows it: rounded half away from zero to thousandths. A
// negative angle keeps its minus when it rounds to 0.000; zero itself has none.
struct ShownAngle {
  bool negative = false;
  std::int32_t thousandths = 0;  // of the magnitude

  bool operator==(const ShownAngle&) const = default;
};

// The kinds in the order of the page.
enum class LandmarkKind : unsigned char {
  kPole,
  kZero,
  kFixed,
  kCentroid,
  kAsymptote,
  kBreakaway,
  kCrossing,
  kDeparture,
  kArrival,
  kStable,
};

enum class LineForm : unsigned char {
  kValues,      // the kind's fields
  kNotDecided,  // the landmark could not be decided in the time given: `not decided`
  kAlongAxis,   // Crossing: every point of the jw-axis is on the locus, for the gains from
                // low to high (one line a piece of them)
  kNone,        // Stable: no gain is stable
};

// Where a landmark stands, near enough to draw it: the doubles nearest to the values that the
// line shows rounded (X, Y and K), 0 for a field the kind does not have.
struct Place {
  double x = 0;
  double y = 0;
  double k = 0;

  bool operator==(const Place&) const = default;
};

// One line of the page. The fields a kind uses:
//   Pole, Zero, Fixed                 x, y
//   Centroid                          x, count (the number of asymptotes)
//   Asymptote                         angle
//   Breakaway, Crossing               x, y, k
//   Departure, Arrival                x, y (of the pole or zero), angle
//   Stable                            low and high gains, each end open when infinite
//   Crossing along the axis           low and high gains likewise
// and `place` for Pole, Zero, Fixed, Centroid, Breakaway and Crossing.
struct Landmark {
  LandmarkKind kind = LandmarkKind::kPole;
  LineForm form = LineForm::kValues;
  ShownValue x{}, y{}, k{};
  ShownAngle angle{};
  int count = 0;
  ShownValue low{}, high{};
  bool low_infinite = false;
  bool high_infinite = false;
  Place place{};

  bool operator==(const Landmark&) const = default;
};

// The most lines a G(s) of orders up to 14 can have: 14 poles, 14 zeros, 14 fixed roots, the
// centroid and 14 asymptotes, 27 breakaway points (the roots of D'N - DN'), 14 crossings, 14
// departure and 14 arrival angles, and 16 stable intervals (around 14 crossing gains and the
// gain at which the degree drops), with room to spare.
inline constexpr int kMaxLandmarks = 168;

// The lines of a page: a line before the landmarks (the gains a page covers, or why there is
// no locus), then each landmark.
inline constexpr int kMaxPageLines = kMaxLandmarks + 1;

enum class PageStatus : unsigned char {
  kLandmarks,        // the lines below
  kNumeratorZero,    // N(s) is identically zero: no locus
  kDenominatorZero,  // D(s) is identically zero: no locus
  kConstantGain,     // D(s) is a constant times N(s): G(s) is a constant, no locus
};

// A page without locus still has the Fixed and Stable lines of D + K N where that is not
// identically zero.

struct LandmarkPage {
  PageStatus status = PageStatus::kLandmarks;
  int count = 0;
  std::array<Landmark, kMaxLandmarks> lines{};
};

// One point of the locus on the ray of a damping ratio: s = X + jY with that ratio, its
// natural frequency W = |s| and the gain K that puts a closed-loop root there.
struct DampingPoint {
  bool decided = true;  // false: `not decided`
  ShownValue x, y, k, w;

  bool operator==(const DampingPoint&) const = default;
};

// D(s) + K N(s) has degree 28 at most in the ray's frequency: at most 28 points.
inline constexpr int kMaxDampingPoints = 32;

enum class RayStatus : unsigned char {
  kPoints,      // the points below, none at all included
  kAlongRay,    // every point of the ray is on the locus
  kOutOfRange,  // the ratio is not from 0 up to but not including 1: nothing was computed
};

struct DampingPage {
  PageStatus status = PageStatus::kLandmarks;
  RayStatus ray = RayStatus::kPoints;
  int count = 0;
  std::array<DampingPoint, kMaxDampingPoints> points{};
};

}  // namespace polepath::landmarks
