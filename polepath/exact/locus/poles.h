// The roots of the typed polynomials on the page: Pole (the roots of D), Zero (of N) and
// Fixed (of gcd(N, D)) lines, each root as often as its multiplicity, and the Departure and
// Arrival angles of the K > 0 branches at the non-real poles and zeros of the reduced G, each
// with its multiplicity there.
#pragma once

#include "polepath/exact/locus/system.h"

namespace polepath::exact {

void add_pole_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                    const Deadline& deadline);
void add_zero_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                    const Deadline& deadline);
void add_fixed_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                     const Deadline& deadline);

}  // namespace polepath::exact
