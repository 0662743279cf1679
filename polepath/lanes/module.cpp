// The lanes' kernel, compiled once per instruction set by Highway's foreach_target: each copy
// has its instruction set switched on for its own functions alone, and runs the search in float
// lanes (lane_search-inl.h), then the certificate in double lanes (lane_certificate-inl.h); and
// the Newton methods of the true roots' proof in double lanes (lane_centres-inl.h). The
// part under HWY_ONCE lists the copies this processor can run, by a processor check of the
// module's own (processor_check.h), so that the module needs nothing of Highway's library
// (whose start-up measures its timer).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "polepath/lanes/module.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
// clang-format off
#include "hwy/highway.h"
// clang-format on

#include "polepath/lanes/lane_kernel.h"
#include "polepath/lanes/lane_search-inl.h"
// After the search, as a run takes them: the order of the definitions sways the compiler's
// choice of registers.
#include "polepath/lanes/lane_certificate-inl.h"

// On their own, for the true roots of the gains that are not certified.
#include "polepath/lanes/lane_centres-inl.h"

HWY_BEFORE_NAMESPACE();
namespace polepath {
namespace HWY_NAMESPACE {
namespace {

void RunLanes(LaneBuffers& lanes) {
  SearchLanes(lanes);
  CertifyLanes(lanes);
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace polepath
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "polepath/lanes/processor_check.h"

namespace polepath {

namespace {

LaneKernels kernels_of(const Processor& p) {
  LaneKernels table;
  const auto add = [&](bool has, const LaneKernel& kernel) {
    if (has) table.kernel[table.count++] = kernel;
  };
  (void)p;
  (void)add;
#if HWY_TARGETS & HWY_AVX3
  add(p.avx3, {"AVX3", N_AVX3::kLanes, &N_AVX3::RunLanes, &N_AVX3::PolishCentres,
               &N_AVX3::RefineCentres, &N_AVX3::DiskRadii});
#endif
#if HWY_TARGETS & HWY_AVX2
  add(p.avx2, {"AVX2", N_AVX2::kLanes, &N_AVX2::RunLanes, &N_AVX2::PolishCentres,
               &N_AVX2::RefineCentres, &N_AVX2::DiskRadii});
#endif
#if HWY_TARGETS & HWY_SSE4
  add(p.sse4, {"SSE4", N_SSE4::kLanes, &N_SSE4::RunLanes, &N_SSE4::PolishCentres,
               &N_SSE4::RefineCentres, &N_SSE4::DiskRadii});
#endif
#if HWY_TARGETS & HWY_EMU128
  add(true, {"EMU128", N_EMU128::kLanes, &N_EMU128::RunLanes, &N_EMU128::PolishCentres,
             &N_EMU128::RefineCentres, &N_EMU128::DiskRadii});
#endif
#if HWY_TARGETS & HWY_SCALAR
  add(true, {"SCALAR", N_SCALAR::kLanes, &N_SCALAR::RunLanes, &N_SCALAR::PolishCentres,
             &N_SCALAR::RefineCentres, &N_SCALAR::DiskRadii});
#endif
  return table;
}

}  // namespace
}  // namespace polepath

extern "C" __attribute__((visibility("default"))) const polepath::LaneKernels*
polepath_lane_kernels() {
  static const polepath::LaneKernels table = polepath::kernels_of(polepath::check_processor());
  return &table;
}
#endif  // HWY_ONCE
