// Test helpers: a StabcheckState for a polynomial typed from the highest power down, and the
// array built from it through a console that has no input.
#pragma once

#include <vector>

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

}  // namespace stabcheck::testing
