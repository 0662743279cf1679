// The landmarks of the branches of the reduced G: the centroid and angles of the asymptotes,
// and the breakaway points with their gains.
#pragma once

#include "polepath/exact/locus/system.h"

namespace polepath::exact {

// Centroid and Asymptote lines, exact from the coefficients, when the degrees of the reduced
// N and D differ.
void add_asymptote_lines(landmarks::LandmarkPage& page, const TypedSystem& system);

// Every distinct point s with N(s) != 0 at which D + K N has a multiple root for the real gain
// K = -D(s)/N(s): the roots of D'N - DN' that are not zeros; a non-real one where its K is a
// real root of the discriminant of D + K N in s.
void add_breakaway_lines(landmarks::LandmarkPage& page, const TypedSystem& system,
                         const Deadline& deadline);

}  // namespace polepath::exact
