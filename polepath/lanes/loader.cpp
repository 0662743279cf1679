// The program's side of the lanes' module: its table, loaded with the first call.
#include "polepath/lanes/lane_kernel.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

namespace {

const LaneKernel& lane_kernel() {
  static const LaneKernel& table =
      load_module_table<LaneKernel>("polepath-lanes.so", "polepath_lane_kernel");
  return table;
}

}  // namespace

std::uint32_t run_lane_steps(LaneBuffers& lanes) {
  return lane_kernel().run_lane_steps(lanes);
}

int lane_count() {
  return lane_kernel().lane_count();
}

const char* lane_target_name() {
  return lane_kernel().lane_target_name();
}

std::int64_t lane_targets() {
  return lane_kernel().lane_targets();
}

}  // namespace polepath
