// Newton steps of the root search in SIMD lanes, one pass per lane, each lane performing the
// very float operations of newton_step in the same order (the lane code is built without
// contraction into fused multiply-adds, as everything is). The instruction set is chosen when
// the program first runs a step: the widest the processor has among AVX-512, AVX2, SSE4 and
// the portable one. The kernel is a module of its own (module.cpp; Highway's library measures
// its timer when it is loaded, which would double the program's start-up), loaded with the
// first sweep by the calls below (loader.cpp).
#pragma once

#include <cstdint>

#include "polepath/lanes/lane_buffers.h"

namespace polepath {

// Runs steps in every lane at once until the pass of at least one busy lane ends: it
// converged, its derivative vanished or a value left the float range (the estimate before that
// step stays), 500 steps were taken, or its state repeated the one kept (the checkpoints of
// is_checkpoint). A first pass that converges does not end there: the lane goes on with its
// polishing pass at once. Returns the lanes whose pass ended, bit l for lane l, each with its
// event; x, y, steps, the kept states and the polishing passes begun are left as the steps left
// them. With no busy lane it returns 0 at once.
std::uint32_t run_lane_steps(LaneBuffers& lanes);

// The number of lanes run_lane_steps uses (at most kMaxLanes).
int lane_count();

// The name of the instruction set run_lane_steps uses ("AVX3", "AVX2", "SSE4", "EMU128").
const char* lane_target_name();

// The instruction sets compiled for the lanes that this processor has, as Highway's target
// bits: the ones a test can choose with hwy::SetSupportedTargetsForTest.
std::int64_t lane_targets();

// The module's table of the functions above.
struct LaneKernel {
  std::uint32_t (*run_lane_steps)(LaneBuffers& lanes);
  int (*lane_count)();
  const char* (*lane_target_name)();
  std::int64_t (*lane_targets)();
};

}  // namespace polepath

// The one symbol the module exports.
extern "C" const polepath::LaneKernel* polepath_lane_kernel();
