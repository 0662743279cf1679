// The order of the landmark pages: kinds in the order of LandmarkKind; within a kind, lines by
// X, then Y (then K or the angle), by the values as shown, so that the page reads in order;
// the lines of a kind that are not decided last. Damping points in ascending K, then W.
#pragma once

#include "polepath/landmarks/landmark_page.h"

namespace polepath::landmarks {

// -1, 0 or +1 as a is below, equal to or above b.
int compare_values(const ShownValue& a, const ShownValue& b);
int compare_angles(const ShownAngle& a, const ShownAngle& b);

// Orders lines 0 to count - 1 in place; equal lines keep their order. Allocates nothing.
void order_landmarks(LandmarkPage& page);
void order_damping_points(DampingPage& page);

}  // namespace polepath::landmarks
