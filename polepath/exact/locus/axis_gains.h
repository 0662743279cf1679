// The gains at which the points of the jw-axis are closed-loop roots, where every point of the
// axis is on the locus: the reduced N and D are then even (G(s) = G(-s)), and with x = w^2,
// K = -D(jw)/N(jw) = -P(x)/Q(x) on x >= 0 where Q(x) != 0. Between the poles of that rational
// function (the axis zeros of N) it is continuous, and between the points where it turns
// (P'Q - PQ' = 0) or vanishes it is monotone and of one sign: its range on each piece runs
// from the least to the greatest of its values there (at x = 0, where it turns or vanishes)
// and of its limits (at the poles and at infinity).
#pragma once

#include "polepath/exact/locus/system.h"

namespace polepath::exact {

// `Crossing  along the axis  K from v to v` lines, one a piece of the range of gains, its ends
// included where they are reached (as at x = 0); `-inf`, `+inf` for unbounded ends. One line
// `not decided` when that is not done by the deadline.
void add_axis_gain_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                         const Deadline& deadline);

}  // namespace polepath::exact
