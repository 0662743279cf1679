// The rounding of exact values to the digits the page shows and to the listing's floats:
// rationals directly, and real algebraic numbers by balls that are tightened until both ends
// round alike, a ball that holds zero or the midpoint between two shown values being settled
// by an exact test of the value against that number, never by refinement alone.
#pragma once

#include "polepath/exact/holders.h"
#include "polepath/landmarks/landmark_page.h"

namespace polepath::exact {

using landmarks::ShownAngle;
using landmarks::ShownValue;

// A rational rounded half away from zero to four significant digits ("##.###^^^^").
ShownValue shown_value(const fmpq_t q);

// A rational number of degrees rounded half away from zero to thousandths ("####.###").
ShownAngle shown_angle(const fmpq_t degrees);

// The value with the opposite sign, as shown (rounding half away from zero is symmetric); an
// angle is taken as not exactly zero, so that a negated 0.000 is -0.000.
ShownValue negated(const ShownValue& v);
ShownAngle negated(const ShownAngle& a);

// A real number known by balls that can be tightened and by exact tests of equality.
class ExactReal {
 public:
  // A ball that holds the value, at the present accuracy.
  virtual void ball(arb_t out) = 0;
  // Tightens the next ball; false when that cannot be done before the deadline.
  virtual bool refine() = 0;
  // Whether the value is exactly m; false too when that cannot be decided before the deadline.
  virtual bool equals(const fmpq_t m) = 0;

 protected:
  ~ExactReal() = default;
};

// The nearest double or float to an arf, exactly rounded (ties to even, subnormals and overflow
// as the formats have them).
double nearest_double_of_arf(const arf_t x);
float nearest_float_of_arf(const arf_t x);

// The double nearest to the midpoint of the value's present ball: where to draw it.
double nearest_double(ExactReal& value);
// The double nearest to a rational.
double nearest_double(const fmpq_t q);

// The float nearest to the value (ties to even; 0 without a sign), the listing's rounding;
// false when it is not decided by the deadline.
bool round_float(ExactReal& value, const Deadline& deadline, float& out);

// The value as shown; false when it is not decided by the deadline.
bool round_value(ExactReal& value, const Deadline& deadline, ShownValue& out);

// The angle as shown, for a value that is never exactly 0 or halfway between two shown angles
// (equals is not asked; DirectionAngle in locus/poles.cpp says why a direction never is);
// false when it is not decided by the deadline. The three by one routine, the angle's without
// the exact tests.
bool round_angle(ExactReal& value, const Deadline& deadline, ShownAngle& out);

}  // namespace polepath::exact
