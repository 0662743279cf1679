/*
 * Sorts the entries of a landmark or damping page in place, by their values as rounded for
 * display. The comparisons build on one another: the one for lines picks by kind which fields
 * count and passes them to those for values and angles. Entries that agree in all the compared
 * fields tie, and the insertion sort leaves them in their order.
 */
#include "polepath/landmarks/landmark_order.h"

#include <initializer_list>
#include <utility>

namespace polepath::landmarks {

namespace {

// Zero is settled first, because its exponent 0 would put it above 1.000E-07. For the rest the
// exponent decides before the digits, which is right only while digits lie in 1000 to 9999: 1000
// with exponent 1 is 10, above 9999 with exponent 0.
int compare_magnitudes(const ShownValue& a, const ShownValue& b) {
  if ((a.digits == 0) != (b.digits == 0)) return a.digits == 0 ? -1 : 1;
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  if (a.digits != b.digits) return a.digits < b.digits ? -1 : 1;
  return 0;
}

// The first of the comparisons that is not 0.
int first_of(std::initializer_list<int> comparisons) {
  for (int c : comparisons) {
    if (c != 0) return c;
  }
  return 0;
}

// An open low end comes before any number; the high ends are not compared.
int compare_gain_ends(const Landmark& a, const Landmark& b) {
  if (a.low_infinite != b.low_infinite) return a.low_infinite ? -1 : 1;
  return a.low_infinite ? 0 : compare_values(a.low, b.low);
}

int compare_lines(const Landmark& a, const Landmark& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  const bool a_values = a.form != LineForm::kNotDecided;
  const bool b_values = b.form != LineForm::kNotDecided;
  if (a_values != b_values) return a_values ? -1 : 1;
  // Two undecided lines of a kind tie, whatever their fields hold.
  if (!a_values) return 0;
  switch (a.kind) {
    case LandmarkKind::kAsymptote:
      return compare_angles(a.angle, b.angle);
    case LandmarkKind::kBreakaway:
    case LandmarkKind::kCrossing:
      return first_of(
          {compare_values(a.x, b.x), compare_values(a.y, b.y), compare_values(a.k, b.k)});
    case LandmarkKind::kDeparture:
    case LandmarkKind::kArrival:
      return first_of(
          {compare_values(a.x, b.x), compare_values(a.y, b.y), compare_angles(a.angle, b.angle)});
    case LandmarkKind::kStable:
      return compare_gain_ends(a, b);
    default:
      return first_of({compare_values(a.x, b.x), compare_values(a.y, b.y)});
  }
}

int compare_points(const DampingPoint& a, const DampingPoint& b) {
  // Undecided points go last, and their k and w are not compared.
  if (a.decided != b.decided) return a.decided ? -1 : 1;
  if (!a.decided) return 0;
  return first_of({compare_values(a.k, b.k), compare_values(a.w, b.w)});
}

// Insertion sort: stable, in place, and short for the few lines of a page.
template <typename T, typename Compare>
void insertion_sort(T* items, int count, Compare compare) {
  for (int i = 1; i < count; ++i) {
    // Stopping at a tie is what makes the sort stable.
    for (int j = i; j > 0 && compare(items[j - 1], items[j]) > 0; --j) {
      std::swap(items[j - 1], items[j]);
    }
  }
}

}  // namespace

// The sign is taken from digits first, so a zero is 0 whatever its flag says. Below zero the
// magnitudes count in reverse: 2 is above 1.5, so -2 is below -1.5.
int compare_values(const ShownValue& a, const ShownValue& b) {
  const int sign_a = a.digits == 0 ? 0 : (a.negative ? -1 : 1);
  const int sign_b = b.digits == 0 ? 0 : (b.negative ? -1 : 1);
  if (sign_a != sign_b) return sign_a < sign_b ? -1 : 1;
  const int magnitude = compare_magnitudes(a, b);
  return sign_a < 0 ? -magnitude : magnitude;
}

int compare_angles(const ShownAngle& a, const ShownAngle& b) {
  // A negative angle that rounds to 0.000 lies below zero.
  const long long va = a.negative ? -2LL * a.thousandths - 1 : 2LL * a.thousandths;
  const long long vb = b.negative ? -2LL * b.thousandths - 1 : 2LL * b.thousandths;
  if (va != vb) return va < vb ? -1 : 1;
  return 0;
}

void order_landmarks(LandmarkPage& page) {
  insertion_sort(page.lines.data(), page.count, compare_lines);
}

void order_damping_points(DampingPage& page) {
  insertion_sort(page.points.data(), page.count, compare_points);
}

}  // namespace polepath::landmarks
