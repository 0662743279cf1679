#include "polepath/lanes/lane_kernel.h"
#include "polepath/loader/module_loader.h"

namespace polepath {

namespace {

const LaneSteps& lane_steps() {
  static const LaneSteps& table =
      load_module_table<LaneSteps>("polepath-lanes.so", "polepath_lane_steps");
  return table;
}

}  // namespace

std::uint32_t run_lane_steps(LaneBuffers& lanes) {
  return lane_steps().run_lane_steps(lanes);
}

int lane_count() {
  return lane_steps().lane_count();
}

const char* lane_target_name() {
  return lane_steps().lane_target_name();
}

std::int64_t lane_targets() {
  return lane_steps().lane_targets();
}

}  // namespace polepath
