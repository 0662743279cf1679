// The typed G(s) = N(s)/D(s) exactly, and the reduced G = (N/g)/(D/g) with g = gcd(N, D)
// whose branches the landmarks describe; and the adding of lines to a page.
#pragma once

#include "polepath/exact/holders.h"
#include "polepath/landmarks/landmark_page.h"

namespace polepath::exact {

struct TypedSystem {
  landmarks::PageStatus status = landmarks::PageStatus::kLandmarks;
  FmpqPoly n, d;  // as typed, of their true degrees
  FmpqPoly g;     // gcd(N, D) with leading coefficient 1 (D's roots when N is zero, ...)
  FmpzPoly gz;    // g as a primitive integer polynomial
  // N/g and D/g, both times one positive number: -dz/nz is -D/N, the gain at a point.
  FmpzPoly nz, dz;
  // How long forming the system took (its gcd of N and D): what one exact operation on the
  // typed coefficients costs, small unless they have many thousands of digits. A later step
  // whose polynomial arithmetic cannot be interrupted is not begun when it would not end
  // before the deadline (affords).
  ExactClock::duration unit{};
};

// Whether work of `units` times the system's unit ends before the deadline.
inline bool affords(const Deadline& deadline, const TypedSystem& system, int units) {
  return deadline.allows(units * system.unit);
}

// The products and the squarefree part of a ray's or of the breakaway points' polynomial,
// whose coefficients have about twice the digits of N and D and whose degree is twice theirs.
inline constexpr int kProductUnits = 3;

// Forms the system from the typed coefficients (ascending, up to 15 each), and its status: no
// locus when N or D is zero or N/g and D/g are both constants (nz and dz are then not set).
void form_system(TypedSystem& system, const console::ExactNumber* cn, int count_n,
                 const console::ExactNumber* cd, int count_d);

// Appends a line, within the page's room.
void add_line(landmarks::LandmarkPage& page, const landmarks::Landmark& line);

// A line of `kind` that says `not decided`.
landmarks::Landmark undecided_line(landmarks::LandmarkKind kind);

}  // namespace polepath::exact
