// The program's side of the lanes' module: its table, loaded with the first call.
#include "polepath/lanes/lane_kernel.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

const LaneKernels& lane_kernels() {
  static const LaneKernels& table =
      load_module_table<LaneKernels>("polepath-lanes.so", "polepath_lane_kernels");
  return table;
}

const LaneKernel& lane_kernel() {
  return lane_kernels().kernel[0];
}

int lane_count() {
  return lane_kernel().lanes;
}

const char* lane_target_name() {
  return lane_kernel().name;
}

}  // namespace polepath
