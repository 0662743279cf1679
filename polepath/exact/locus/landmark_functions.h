// The landmark pages' functions of the module's table (exact_functions.h, where they are
// described): the page of landmarks and the points of a damping ratio, from the typed
// coefficients.
#pragma once

#include "polepath/exact/exact_functions.h"

namespace polepath::exact {

void landmark_page(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                   int count_d, ExactClock::time_point deadline, landmarks::LandmarkPage& page);

void damping_points(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                    int count_d, const console::ExactNumber& zeta, ExactClock::time_point deadline,
                    landmarks::DampingPage& page);

}  // namespace polepath::exact
