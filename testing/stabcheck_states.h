// For stabcheck's tests: a StabcheckState for a polynomial typed from the highest power down (as
// floats, taken as typed, or as the decimal texts a user types), the array built from it, the
// counts settled on it, and its exact array.
#pragma once

#include <string>
#include <vector>

#include "console/typed_input.h"
#include "rational/typed_rational.h"
#include "stabcheck/exact_routh_array.h"
#include "stabcheck/root_counts.h"
#include "stabcheck/routh_array.h"
#include "stabcheck/stabcheck_state.h"

namespace stabcheck::testing {

// Each coefficient typed as the exact value of its float.
inline StabcheckState state_for(const std::vector<float>& coef) {
  StabcheckState state;
  state.N = static_cast<int>(coef.size()) - 1;
  for (std::size_t k = 0; k < coef.size(); ++k) {
    state.Coef[k + 1] = coef[k];
    state.Exact.Coef[k + 1] = coef[k];
  }
  return state;
}

// Each coefficient read from its text as the console reads a typed line.
inline StabcheckState typed_state(const std::vector<std::string>& typed) {
  StabcheckState state;
  state.N = static_cast<int>(typed.size()) - 1;
  for (std::size_t k = 0; k < typed.size(); ++k) {
    const console::TypedNumber number = console::parse_typed_number(typed[k]);
    state.Coef[k + 1] = number.value;
    state.Exact.Coef[k + 1] = rational::typed_rational(number.exact);
  }
  return state;
}

inline StabcheckState built_array(const std::vector<float>& coef) {
  StabcheckState state = state_for(coef);
  build_routh_array(state);
  return state;
}

// The exact array of the polynomial, built and counted.
inline ExactRouthArray exact_array(const std::vector<float>& coef) {
  ExactRouthArray exact = state_for(coef).Exact;
  exact.N = static_cast<int>(coef.size()) - 1;
  build_exact_routh_array(exact);
  count_exact_roots(exact);
  return exact;
}

inline StabcheckState settled(StabcheckState state) {
  build_routh_array(state);
  settle_counts(state);
  return state;
}

inline StabcheckState settled_counts(const std::vector<float>& coef) {
  return settled(state_for(coef));
}

}  // namespace stabcheck::testing
