#include "polepath/branches/pixel_squares.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace polepath::branches {

namespace {

// The floats in their order as whole numbers: -0 and +0 the same, neighbours one apart.
constexpr std::int32_t kLowestKey = -0x7f7fffff;  // the most negative finite float
constexpr std::int32_t kHighestKey = 0x7f7fffff;  // the largest finite float

float float_of(std::int32_t key) {
  if (key >= 0) return std::bit_cast<float>(key);
  return std::bit_cast<float>(static_cast<std::uint32_t>(-key) | 0x80000000u);
}

// The smallest key whose float `reaches` holds of, `reaches` false below some key and true from
// it on; kHighestKey + 1 when it holds of none.
template <typename Reaches>
std::int64_t first_key(Reaches reaches) {
  std::int64_t lo = kLowestKey, hi = std::int64_t{kHighestKey} + 1;
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (reaches(float_of(static_cast<std::int32_t>(mid)))) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

// The reals that round to the floats of keys first to last: from the midpoint below the first
// to the midpoint above the last (half an ulp beyond the largest float at the ends).
SquareSide side_of(std::int64_t first, std::int64_t last) {
  SquareSide s;
  if (first > last) return s;
  constexpr double kBeyond = std::numeric_limits<float>::max() + 0x1p103;
  const double a = float_of(static_cast<std::int32_t>(first));
  const double b = float_of(static_cast<std::int32_t>(last));
  s.lo = first > kLowestKey ? (a + float_of(static_cast<std::int32_t>(first - 1))) / 2 : -kBeyond;
  s.hi = last < kHighestKey ? (b + float_of(static_cast<std::int32_t>(last + 1))) / 2 : kBeyond;
  s.empty = false;
  return s;
}

}  // namespace

float column_of(const PlotMapping& m, float x) {
  const float sx = (x - m.x_min) / (m.x_max - m.x_min) * 480 - 160;
  const float offset = sx - m.x_left;
  return std::nearbyint(offset * m.x_scale);
}

float row_of(const PlotMapping& m, float y) {
  const float sy = (-y + m.y_min) / (m.y_max - m.y_min) * 360 + 201;
  const float offset = m.y_down ? sy - m.y_edge : m.y_edge - sy;
  return std::nearbyint(offset * m.y_scale) - static_cast<float>(m.rows_up);
}

void find_squares(const PlotMapping& m, PixelSquares& out) {
  const int left = std::max(m.left, 0), right = std::min(m.right, kPlaneWidth - 1);
  const int top = std::max(m.top, 0), bottom = std::min(m.bottom, kPlaneHeight - 1);
  out.left = left;
  out.top = top;
  out.column_count = std::max(right - left + 1, 0);
  out.row_count = std::max(bottom - top + 1, 0);
  // Column c holds the floats from the first that maps to c or beyond up to the one before
  // the first that maps beyond c.
  auto column_start = [&](int c) {
    return first_key([&](float x) { return column_of(m, x) >= static_cast<float>(c); });
  };
  std::int64_t start = column_start(left);
  for (int i = 0; i < out.column_count; ++i) {
    const std::int64_t next = column_start(left + i + 1);
    out.columns[i] = side_of(start, next - 1);
    start = next;
  }
  // Rows grow downward as y falls: row r holds the floats from the first that maps to r or
  // above up to the one before the first that maps above r.
  auto row_start = [&](int r) {
    return first_key([&](float y) { return row_of(m, y) <= static_cast<float>(r); });
  };
  std::int64_t above = row_start(top - 1);
  for (int i = 0; i < out.row_count; ++i) {
    const std::int64_t from = row_start(top + i);
    out.rows[i] = side_of(from, above - 1);
    above = from;
  }
}

}  // namespace polepath::branches
