// For the tests of polepath's lanes: a body run once with the kernel of each instruction set of
// the lanes that this processor has.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "polepath/lanes/lane_kernel.h"

namespace polepath::testing {

inline void on_every_instruction_set(const std::function<void(const LaneKernel&)>& body) {
  const LaneKernels& kernels = lane_kernels();
  ASSERT_GT(kernels.count, 0);
  for (int k = 0; k < kernels.count; ++k) {
    SCOPED_TRACE(kernels.kernel[k].name);
    body(kernels.kernel[k]);
  }
}

}  // namespace polepath::testing
