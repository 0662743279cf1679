// The step-response page from the closed loop: its kind, every figure rounded to its format or
// `not decided`, the picture's axes and the curve's samples.
#pragma once

#include "polepath/exact/step/closed_loop.h"
#include "polepath/step/step_page.h"

namespace polepath::exact::step {

void fill_step_page(const ClosedLoop& loop, int samples, const Deadline& deadline,
                    polepath::step::StepPage& page);

}  // namespace polepath::exact::step
