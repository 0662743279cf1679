// A coefficient of the typed polynomial, D + K*N, from the typed values of D and N and a float
// gain K: formed exactly and rounded to the nearest double, where the doubles can decide it.
// Allocation-free, for the work of every gain.
#pragma once

#include <bit>
#include <cstdint>

#include "polepath/truth/double_double.h"
#include "polepath/values/typed_value.h"

namespace polepath {

// D + K*N in the common case alone, where D and N are exact doubles and N has at most 29
// significant bits, 2^-500 <= |N| < 2^501 (every float does): K*N is then exact in double for
// every float K (24 bits), and one rounded addition decides the sum. True with `out` set as
// typed_sum sets it; false for any other D and N, which typed_sum decides. Cheap enough to be
// tried for every coefficient of every gain; inline, so that the values stay in registers.
inline bool short_typed_sum(const TypedValue& d, const TypedValue& n, float K, TypedValue& out);

// Whether short_typed_sum forms D + K*N by its addition for every K other than 0 (for K = 0,
// and wherever N is 0, it gives D).
inline bool short_sum_applies(const TypedValue& d, const TypedValue& n);

// D + K*N with D and N typed values and K a float, exactly where it can be decided from their
// doubles: true with `out` set; false when the sum lies too near a rounding boundary (or at 0
// with an error bound) to tell, and exact arithmetic has to decide.
bool typed_sum(const TypedValue& d, const TypedValue& n, float K, TypedValue& out);

// Whether v has at most 29 significant bits and 2^-500 <= |v| < 2^501: its product with any
// float (at most 24 bits, 2^-149 to 2^128) is then an exact normal double, and so are the pieces
// of two_product's splits, which give an error of exactly 0.
inline bool short_and_moderate(double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int exponent = static_cast<int>(bits >> 52 & 0x7ff) - 1023;
  constexpr std::uint64_t kLow24 = (std::uint64_t{1} << 24) - 1;
  return exponent >= -500 && exponent <= 500 && (bits & kLow24) == 0;
}

inline bool short_sum_applies(const TypedValue& d, const TypedValue& n) {
  return d.error == 0 && n.error == 0 && d.lo == 0 && n.lo == 0 && short_and_moderate(n.hi);
}

inline bool short_typed_sum(const TypedValue& d, const TypedValue& n, float K, TypedValue& out) {
  if (n.zero || K == 0) {
    // Field by field: a copy of the whole would go through memory in pieces of other sizes.
    out.hi = d.hi;
    out.lo = d.lo;
    out.error = d.error;
    out.zero = d.zero;
    return true;
  }
  if (!short_sum_applies(d, n)) return false;
  double s, e;
  two_sum(d.hi, static_cast<double>(K) * n.hi, s, e);
  out = {s, e, 0, s == 0};  // a sum of doubles that rounds to 0 is 0
  return true;
}

}  // namespace polepath
