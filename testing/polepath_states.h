// For polepath's tests and benchmarks: a PolepathState for a G(s) = N(s)/D(s) given by its
// coefficients from the constant terms up, as floats (each typed as its own exact value) or as
// the texts a user types.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "console/decimal.h"
#include "console/typed_input.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/dialogue/root_finder.h"

namespace polepath::testing {

// The exact value of a float, as a typed number.
inline console::ExactNumber exact_number_of(float value) {
  console::ExactNumber exact;
  if (value == 0) return exact;
  const console::Decimal d = console::exact_decimal(value);
  for (int i = 0; i < d.count; ++i) exact.digits += static_cast<char>('0' + d.digits[i]);
  exact.exponent = d.exponent - (d.count - 1);
  exact.negative = value < 0;
  return exact;
}

// The exact values of floats, as typed numbers.
inline std::vector<console::ExactNumber> exact_numbers_of(const std::vector<float>& values) {
  std::vector<console::ExactNumber> out;
  for (float v : values) out.push_back(exact_number_of(v));
  return out;
}

// For the exact module's benchmarks, a hostile polynomial as exact numbers (the console
// refuses a typed 1E+300 as beyond the float range, but the module takes any exact number):
// 15 coefficients of 30 digits each from a linear congruential stream seeded with `seed`,
// alternately near 1E+300 and 1E-300 (`flip` starts the other way round), every second one
// negative where `alternate`.
inline std::vector<console::ExactNumber> hostile_coefficients(unsigned seed, bool flip,
                                                              bool alternate = false) {
  std::vector<console::ExactNumber> out;
  unsigned state = seed;
  for (int i = 0; i < 15; ++i) {
    console::ExactNumber x;
    x.negative = alternate && i % 2 == 1;
    for (int k = 0; k < 30; ++k) {
      state = state * 1103515245u + 12345u;
      x.digits += static_cast<char>('1' + (state >> 16) % 9);
    }
    x.exponent = (((i % 2 == 0) != flip) ? 300 : -300) - 29;
    out.push_back(x);
  }
  return out;
}

// A typed number as the console reads it.
inline console::ExactNumber typed(const std::string& text) {
  return console::parse_typed_number(text).exact;
}

// The orders and degree of the state for N(s) and D(s) with these many coefficients.
inline void set_orders(PolepathState& state, size_t cn, size_t cd) {
  state.order_n = static_cast<int>(cn) - 1;
  state.order_d = static_cast<int>(cd) - 1;
  state.n = std::max(state.order_n, state.order_d);
}

// Entry i of CN (numerator) or CD typed as the float's own value, which in doubles is the
// float itself: as set_coefficient sets it, without the exact module.
inline void set_float_coefficient(PolepathState& state, bool numerator, int i, float value) {
  TypedCoefficients& typed = state.typed_coefficients;
  (numerator ? state.CN : state.CD)[i] = value;
  (numerator ? typed.cn_exact : typed.cd_exact)[i] = exact_number_of(value);
  (numerator ? typed.cn : typed.cd)[i] = value_of_double(value);
}

inline PolepathState with_transfer_function(const std::vector<float>& cn,
                                            const std::vector<float>& cd) {
  PolepathState state;
  set_orders(state, cn.size(), cd.size());
  for (size_t i = 0; i < cn.size(); ++i) set_float_coefficient(state, true, int(i) + 1, cn[i]);
  for (size_t i = 0; i < cd.size(); ++i) set_float_coefficient(state, false, int(i) + 1, cd[i]);
  return state;
}

// D(s) the polynomial, N(s) = 0, built at K = 0: CharPoly is the polynomial.
inline PolepathState with_char_poly(const std::vector<float>& ascending) {
  PolepathState state = with_transfer_function({0}, ascending);
  build_char_poly(state, 0);
  return state;
}

// G(s) typed as text, from the constant terms up, and built at the typed gain K.
inline PolepathState typed_state(const std::vector<std::string>& cn,
                                 const std::vector<std::string>& cd, const std::string& K) {
  PolepathState state;
  set_orders(state, cn.size(), cd.size());
  for (size_t i = 0; i < cn.size(); ++i) {
    const console::TypedNumber t = console::parse_typed_number(cn[i]);
    set_coefficient(state, true, static_cast<int>(i) + 1, t.value, t.exact);
  }
  for (size_t i = 0; i < cd.size(); ++i) {
    const console::TypedNumber t = console::parse_typed_number(cd[i]);
    set_coefficient(state, false, static_cast<int>(i) + 1, t.value, t.exact);
  }
  build_char_poly(state, console::parse_typed_number(K).value, typed(K));
  return state;
}

}  // namespace polepath::testing
