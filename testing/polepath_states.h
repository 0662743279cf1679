// Test helper: a PolepathState for a G(s) = N(s)/D(s) given by its coefficients as floats, from
// the constant terms up, as if they had been typed.
#pragma once

#include <algorithm>
#include <vector>

#include "polepath/dialogue/polepath_state.h"

namespace polepath::testing {

inline PolepathState with_transfer_function(const std::vector<float>& cn,
                                            const std::vector<float>& cd) {
  PolepathState state;
  state.order_n = static_cast<int>(cn.size()) - 1;
  state.order_d = static_cast<int>(cd.size()) - 1;
  state.n = std::max(state.order_n, state.order_d);
  for (size_t i = 0; i < cn.size(); ++i) state.CN[i + 1] = cn[i];
  for (size_t i = 0; i < cd.size(); ++i) state.CD[i + 1] = cd[i];
  return state;
}

}  // namespace polepath::testing
