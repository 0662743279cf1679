// Double-double arithmetic: error-free transformations of doubles (a sum or a product and its
// rounding error as a second double), sums and products of double-doubles, and the float
// nearest to a double-double. Inline and allocation-free, for the work of every gain.
#pragma once

#include <cmath>
#include <limits>

namespace polepath {

// s + e == a + b exactly, s = fl(a + b).
inline void two_sum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e == a + b exactly, s = fl(a + b), when |a| >= |b| (or a is 0).
inline void fast_two_sum(double a, double b, double& s, double& e) {
  s = a + b;
  e = b - (s - a);
}

// Veltkamp's split of a double into two halves of 26 bits each: hi + lo == a.
inline void split(double a, double& hi, double& lo) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double c = kSplitter * a;
  hi = c - (c - a);
  lo = a - hi;
}

// A double with its split, for a factor that many products share.
struct SplitDouble {
  double value, hi, lo;
};

inline SplitDouble split_double(double b) {
  SplitDouble s{b, 0, 0};
  split(b, s.hi, s.lo);
  return s;
}

// two_product with b split already: the same p and e.
inline void two_product(double a, const SplitDouble& b, double& p, double& e) {
  p = a * b.value;
  double ah, al;
  split(a, ah, al);
  e = ((ah * b.hi - p) + ah * b.lo + al * b.hi) + al * b.lo;
}

// p + e == a * b exactly, p = fl(a * b), unless a product or split leaves the double range.
inline void two_product(double a, double b, double& p, double& e) {
  two_product(a, split_double(b), p, e);
}

// A double-double: hi + lo with |lo| at most half an ulp of hi.
struct Double2 {
  double hi = 0, lo = 0;
};

// x + y with a relative error below 3u^2, u = 2^-53 (Joldes, Muller and Popescu's accurate sum).
inline Double2 dd_add(Double2 x, Double2 y) {
  double sh, sl, th, tl, vh, vl;
  two_sum(x.hi, y.hi, sh, sl);
  two_sum(x.lo, y.lo, th, tl);
  fast_two_sum(sh, sl + th, vh, vl);
  Double2 z;
  fast_two_sum(vh, tl + vl, z.hi, z.lo);
  return z;
}

// x * y for a double y (split once where it is a factor of many products), with a relative
// error below 2u^2.
inline Double2 dd_times(Double2 x, const SplitDouble& y) {
  double ch, cl, th, tl;
  two_product(x.hi, y, ch, cl);
  fast_two_sum(ch, x.lo * y.value, th, tl);
  Double2 z;
  fast_two_sum(th, tl + cl, z.hi, z.lo);
  return z;
}

inline Double2 dd_times(Double2 x, double y) {
  return dd_times(x, split_double(y));
}

inline Double2 dd_negate(Double2 x) {
  return {-x.hi, -x.lo};
}

// The float nearest to hi + lo (ties to even), where |lo| is at most half an ulp of hi.
// Infinite beyond the float range.
inline float dd_nearest_float(double hi, double lo) {
  const float f = static_cast<float>(hi);
  if (std::isinf(f)) {
    // hi is at least the midpoint between the largest float and 2^128.
    constexpr double kOverflowMidpoint = 0x1.ffffffp127;
    if (std::fabs(hi) == kOverflowMidpoint && (hi > 0) != (lo > 0) && lo != 0) {
      return std::copysign(std::numeric_limits<float>::max(), static_cast<float>(hi));
    }
    return f;
  }
  const double back = f;
  if (back == hi || lo == 0) return f;
  // The neighbour of f on the side of hi; hi matters only when it is the midpoint of the two.
  const float g = std::nextafter(f, hi > back ? std::numeric_limits<float>::infinity()
                                              : -std::numeric_limits<float>::infinity());
  const double midpoint = (back + static_cast<double>(g)) / 2;
  if (hi != midpoint) return f;
  return (g > f) == (lo > 0) ? g : f;
}

}  // namespace polepath
