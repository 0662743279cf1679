// The step-response page's function of the module's table (exact_functions.h, where it is
// described).
#pragma once

#include "polepath/exact/exact_functions.h"

namespace polepath::exact::step {

void step_response(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                   int count_d, float gain, int samples, ExactClock::time_point deadline,
                   polepath::step::StepPage& page);

}  // namespace polepath::exact::step
