// The crossings of the jw-axis (the ray of ratio 0, and the origin) with their gains, and the
// stable gains between the critical ones, each interval decided at one rational gain inside
// it by the exact Hurwitz test of D + K N, fixed roots and all.
#pragma once

#include "polepath/exact/locus/damping_ray.h"

namespace polepath::exact {

struct Crossings {
  Ray ray;
  RootSet set;
  RayPoints points;     // the crossings jw with w > 0
  bool origin = false;  // s = 0 is a crossing (N(0) != 0 for the reduced G) ...
  Fmpq origin_gain;     // ... at K = -D(0)/N(0)
};

void find_crossings(Crossings& crossings, const TypedSystem& system, const Deadline& deadline);

// Crossing lines: the origin, the points, or `along the axis` with the gains there.
void add_crossing_lines(landmarks::LandmarkPage& page, const Crossings& crossings,
                        const TypedSystem& system, const Deadline& deadline);

// Stable lines of a G(s) without locus: D + K N = (d0 + K n0) g with constants n0 = N/g and
// d0 = D/g, so that its roots are those of g for every K but the one (-d0/n0) at which it is
// identically zero; none when N and D are both zero.
void add_stable_lines_without_locus(landmarks::LandmarkPage& page, const TypedSystem& system);

// Stable lines: the open intervals of gains, over all real K, on which D + K N is Hurwitz.
void add_stable_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                      Crossings& crossings, const Deadline& deadline);

}  // namespace polepath::exact
