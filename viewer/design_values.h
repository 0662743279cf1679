// The design values of a point of the s-plane for polepath's design lines: the damping ratio,
// the natural frequency and the percent overshoot of a pair of roots at (x, y) and (x, -y).
#pragma once

namespace viewer {

struct DesignValues {
  bool at_origin = false;      // the point is 0: no damping ratio, no overshoot
  double zeta = 0;             // -x / sqrt(x*x + y*y)
  double wn = 0;               // sqrt(x*x + y*y)
  bool has_overshoot = false;  // zeta >= 0: 100 on the jw-axis, undefined for zeta < 0
  double overshoot = 0;        // percent: 100 exp(-zeta pi / sqrt(1 - zeta^2)), 0 from zeta 1 on
};

// In double from the point's single-precision coordinates, without overflow or underflow for
// any finite point (the radius is hypot).
DesignValues design_values(float x, float y);

}  // namespace viewer
