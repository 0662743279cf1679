// The step-response page: the closed loop formed exactly, then its figures.
#include "polepath/exact/step/step_functions.h"

#include "polepath/exact/step/closed_loop.h"
#include "polepath/exact/step/step_figures.h"

namespace polepath::exact::step {

void step_response(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                   int count_d, float gain, int samples, ExactClock::time_point deadline,
                   polepath::step::StepPage& page) {
  const Deadline until(deadline);
  ClosedLoop loop;
  form_closed_loop(loop, cn, count_n, cd, count_d, gain);
  fill_step_page(loop, samples, until, page);
}

}  // namespace polepath::exact::step
