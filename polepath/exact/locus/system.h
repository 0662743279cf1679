// The typed G(s) = N(s)/D(s) exactly, and the reduced G = (N/g)/(D/g) with g = gcd(N, D)
// whose branches the landmarks describe; and the adding of lines to a page.
#pragma once

#include "polepath/exact/holders.h"
#include "polepath/landmarks/landmark_page.h"

namespace polepath::exact {

struct TypedSystem {
  landmarks::PageStatus status = landmarks::PageStatus::kLandmarks;
  FmpqPoly n, d;  // as typed, of their true degrees
  FmpqPoly g;     // gcd(N, D) with leading coefficient 1
  FmpzPoly gz;    // g as a primitive integer polynomial
  // N/g and D/g, both times one positive number: -dz/nz is -D/N, the gain at a point.
  FmpzPoly nz, dz;
};

// Forms the system from the typed coefficients (ascending, up to 15 each), and its status: no
// locus when N or D is zero or N/g and D/g are both constants.
void form_system(TypedSystem& system, const console::ExactNumber* cn, int count_n,
                 const console::ExactNumber* cd, int count_d);

// Appends a line, within the page's room.
void add_line(landmarks::LandmarkPage& page, const landmarks::Landmark& line);

// A line of `kind` that says `not decided`.
landmarks::Landmark undecided_line(landmarks::LandmarkKind kind);

}  // namespace polepath::exact
