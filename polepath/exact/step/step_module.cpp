// The step-response table of the exact module.
#include "polepath/exact/step/closed_loop.h"
#include "polepath/exact/step/step_arithmetic.h"
#include "polepath/exact/step/step_figures.h"

namespace polepath::exact::step {

namespace {

// The loop is formed before any deadline is consulted, since form_closed_loop takes none; the time
// limit reaches the work through fill_step_page.
void step_response_of(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                      int count_d, float gain, int samples, StepClock::time_point at,
                      polepath::step::StepPage& page) {
  const Deadline deadline(at);
  ClosedLoop loop;
  form_closed_loop(loop, cn, count_n, cd, count_d, gain);
  fill_step_page(loop, samples, deadline, page);
}

constexpr StepArithmetic kTable = {&step_response_of};

}  // namespace

}  // namespace polepath::exact::step

// C linkage and default visibility keep the symbol findable by its plain name. The table has
// static storage, so the caller must not free it.
extern "C" __attribute__((visibility("default"))) const polepath::StepArithmetic*
polepath_step_arithmetic() {
  return &polepath::exact::step::kTable;
}
