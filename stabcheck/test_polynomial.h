// Test helpers: a StabcheckState for a polynomial typed from the highest power down, the
// array built from it through a console that has no input, the counts settled on it, and its
// exact array.
#pragma once

#include <vector>

#include "stabcheck/exact_routh_array.h"
#include "stabcheck/root_counts.h"
#include "stabcheck/routh_array.h"
#include "stabcheck/stabcheck_state.h"
#include "testing/scripted_console.h"

namespace stabcheck::testing {

inline StabcheckState state_for(const std::vector<float>& coef) {
  StabcheckState state;
  state.N = static_cast<int>(coef.size()) - 1;
  for (std::size_t k = 0; k < coef.size(); ++k) state.Coef[k + 1] = coef[k];
  return state;
}

inline StabcheckState built_array(const std::vector<float>& coef) {
  StabcheckState state = state_for(coef);
  console::testing::ScriptedConsole scripted("");
  build_routh_array(state, scripted.console());
  return state;
}

// The exact array of the polynomial, built and counted.
inline ExactRouthArray exact_array(const std::vector<float>& coef) {
  ExactRouthArray exact;
  exact.N = static_cast<int>(coef.size()) - 1;
  for (std::size_t k = 0; k < coef.size(); ++k) exact.Coef[k + 1] = coef[k];
  build_exact_routh_array(exact);
  count_exact_roots(exact);
  return exact;
}

inline StabcheckState settled_counts(const std::vector<float>& coef) {
  StabcheckState state = built_array(coef);
  console::testing::ScriptedConsole scripted("");
  settle_counts(state, scripted.console());
  return state;
}

}  // namespace stabcheck::testing
