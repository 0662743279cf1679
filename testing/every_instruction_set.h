// For the tests of polepath's lanes: a body run once with each instruction set of the lanes
// that this processor has.
#pragma once

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <functional>

#include "polepath/lanes/lane_kernel.h"

namespace polepath::testing {

inline void on_every_instruction_set(const std::function<void()>& body) {
  const std::int64_t targets = lane_targets();
  ASSERT_NE(targets, 0);
  for (std::int64_t rest = targets; rest != 0; rest &= rest - 1) {
    hwy::SetSupportedTargetsForTest(rest & -rest);
    SCOPED_TRACE(lane_target_name());
    body();
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace polepath::testing
