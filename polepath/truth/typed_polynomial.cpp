#include "polepath/truth/typed_polynomial.h"

#include <cstdint>

#include "console/decimal.h"
#include "polepath/exact/exact_arithmetic.h"
#include "polepath/truth/typed_sum.h"

namespace polepath {

namespace {

// Entry i of CN (numerator) or CD as a typed value: as typed, or the float's own value.
TypedValue coefficient_value(const PolepathState& state, bool numerator, int i) {
  if (state.coefficients_typed) return numerator ? state.CN_value[i] : state.CD_value[i];
  return typed_value_of(numerator ? state.CN[i] : state.CD[i]);
}

// Entry i of the typed polynomial for a float gain K in the common case (short_typed_sum),
// from the tables themselves so that nothing is copied through memory on the way.
bool short_coefficient(PolepathState& state, int i, float K) {
  if (state.coefficients_typed) {
    return short_typed_sum(state.CD_value[i], state.CN_value[i], K, state.TypedPoly[i]);
  }
  return short_typed_sum(typed_value_of(state.CD[i]), typed_value_of(state.CN[i]), K,
                         state.TypedPoly[i]);
}

}  // namespace

TypedValue typed_value(const console::ExactNumber& x) {
  if (x.is_zero()) return {};
  if (x.exponent >= 0 && static_cast<std::int64_t>(x.digits.size()) + x.exponent <= 15) {
    std::uint64_t v = 0;
    for (char digit : x.digits) v = v * 10 + static_cast<std::uint64_t>(digit - '0');
    for (std::int64_t e = 0; e < x.exponent; ++e) v = v * 10;
    const double magnitude = static_cast<double>(v);  // below 10^15: exact
    return typed_value_of(x.negative ? -magnitude : magnitude);
  }
  return exact_arithmetic().typed_value(x);
}

console::ExactNumber exact_number_of(float value) {
  console::ExactNumber exact;
  if (value == 0) return exact;
  const console::Decimal d = console::exact_decimal(value);
  for (int i = 0; i < d.count; ++i) exact.digits += static_cast<char>('0' + d.digits[i]);
  exact.exponent = d.exponent - (d.count - 1);
  exact.negative = value < 0;
  return exact;
}

void set_typed_coefficient(PolepathState& state, bool numerator, int i, float value,
                           const console::ExactNumber& exact) {
  if (!state.coefficients_typed) {
    // Until now the floats stood for themselves: keep that for the entries already there.
    for (int k = 1; k < static_cast<int>(state.CN.size()); ++k) {
      state.CN_typed[k] = exact_number_of(state.CN[k]);
      state.CD_typed[k] = exact_number_of(state.CD[k]);
      state.CN_value[k] = typed_value_of(state.CN[k]);
      state.CD_value[k] = typed_value_of(state.CD[k]);
    }
    state.coefficients_typed = true;
  }
  (numerator ? state.CN : state.CD)[i] = value;
  (numerator ? state.CN_typed : state.CD_typed)[i] = exact;
  (numerator ? state.CN_value : state.CD_value)[i] = typed_value(exact);
}

console::ExactNumber exact_coefficient(const PolepathState& state, bool numerator, int i) {
  if (state.coefficients_typed) return numerator ? state.CN_typed[i] : state.CD_typed[i];
  return exact_number_of(numerator ? state.CN[i] : state.CD[i]);
}

void form_typed_poly(PolepathState& state, float K, const console::ExactNumber* typed) {
  state.gain = K;
  state.gain_typed = false;
  if (typed != nullptr) {
    const TypedValue k = typed_value(*typed);
    if (!(k.hi == K && k.lo == 0 && k.error == 0)) {
      state.gain_typed = true;
      state.typed_gain = *typed;
    }
  }
  const ExactGain gain{K, state.gain_typed ? &state.typed_gain : nullptr};
  for (int i = 1; i <= state.n + 1; ++i) {
    if (!state.gain_typed && short_coefficient(state, i, K)) continue;
    const TypedValue d = coefficient_value(state, false, i);
    const TypedValue n = coefficient_value(state, true, i);
    TypedValue& out = state.TypedPoly[i];
    if (!state.gain_typed && typed_sum(d, n, K, out)) continue;
    if (n.zero) {
      out = d;
      continue;
    }
    out = exact_arithmetic().typed_coefficient(exact_coefficient(state, false, i),
                                               exact_coefficient(state, true, i), gain);
  }
}

}  // namespace polepath
