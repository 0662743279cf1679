// The root searches of a sweep in SIMD lanes, one gain per lane: each lane runs a whole gain's
// search (every pass, the accept rule, the deflation, the next root and the next start) with
// the very float operations of search_roots in the same order (the lane code is built without
// contraction into fused multiply-adds, as everything is), and takes the sweep's next gain
// when its search ends. The gains the sweep takes next are then certified side by side in
// double lanes, their typed polynomials formed in lanes where the exact fast path applies.
// The kernel is a module of its own (module.cpp: the search in lane_search-inl.h, the
// certificate in lane_certificate-inl.h), compiled for AVX-512, AVX2, SSE4 and a portable
// instruction set, the one to use chosen by a processor check of its own (processor_check.h);
// it is loaded with the first sweep by the calls below (loader.cpp).
#pragma once

#include <array>

#include "polepath/lanes/lane_buffers.h"
#include "polepath/lanes/lane_centres.h"

namespace polepath {

// One instruction set's kernel.
struct LaneKernel {
  const char* name;  // "AVX3", "AVX2", "SSE4", "EMU128"
  int lanes;         // floats to a vector: the gains searched side by side, at most kMaxLanes

  // Searches the gains of the sweep in `lanes` (lane_buffers.h) from lanes.order[next_gain]
  // on, in that order, none of the order at or beyond lanes.limit, until the gains lanes.first to
  // lanes.first + lanes.count - 1 have ended (count at most kMaxBatch), or, once lanes are idle
  // with no gain left to start, the gains from lanes.first on that have ended (count becomes
  // their number, at least 1); then certifies those. A lane whose search ends keeps its result in
  // the gain's slot and takes the next gain. The searches under way stay in the lanes for the
  // next run.
  void (*run)(LaneBuffers& lanes);

  // The methods of the true roots' proof (truth/checked_roots.h) on every centre of `centres`
  // side by side, each centre's result that of the method run on it alone, bit for bit: polish
  // in double, refine in double-double with P at the end, and the radii of the disks (but
  // where `outside` says a modulus lay beyond the lanes' range).
  void (*polish)(LaneCentres& centres);
  void (*refine)(LaneCentres& centres);
  void (*radii)(LaneCentres& centres);
};

// The kernels of the instruction sets this processor has, the widest first.
struct LaneKernels {
  int count = 0;
  std::array<LaneKernel, 4> kernel{};
};

// The module's kernels, loaded with the first call.
const LaneKernels& lane_kernels();

// The kernel a sweep uses: the widest.
const LaneKernel& lane_kernel();

// The number of lanes of lane_kernel(), and the name of its instruction set.
int lane_count();
const char* lane_target_name();

}  // namespace polepath

// The one symbol the module exports.
extern "C" const polepath::LaneKernels* polepath_lane_kernels();
