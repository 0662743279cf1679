// The characteristic polynomial D(s) + K*N(s) in floats, as the root search reads it.
#pragma once

#include <array>

#include "polepath/search/table_sizes.h"

namespace polepath {

// N(s) or D(s) in ascending powers: entry i the coefficient of s^(i - 1), entry 1 the constant
// term (CN and CD).
using CoefficientTable = std::array<float, kCoefficientEntries>;

// A polynomial of degree n in ascending powers, entries 1 to n + 1 (CharPoly).
using PolyTable = std::array<float, kPolyEntries>;

// char_poly(i) = cd(i) + cn(i)*K for i = 1 to n + 1, each in float; no other entry is touched.
inline void form_char_poly(const CoefficientTable& cn, const CoefficientTable& cd, int n, float K,
                           PolyTable& char_poly) {
  for (int i = 1; i <= n + 1; ++i) char_poly[i] = cd[i] + cn[i] * K;
}

}  // namespace polepath
