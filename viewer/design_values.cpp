#include "viewer/design_values.h"

#include <cmath>
#include <numbers>

namespace viewer {

DesignValues design_values(float x, float y) {
  DesignValues v;
  const double dx = x;
  const double dy = y;
  v.wn = std::hypot(dx, dy);
  if (v.wn == 0) {
    v.at_origin = true;
    return v;
  }
  v.zeta = -dx / v.wn;
  // On the jw-axis (zeta 0, also -0) the formula's limit: 100 % overshoot.
  v.has_overshoot = v.zeta >= 0;
  if (v.has_overshoot && v.zeta < 1)
    v.overshoot = 100 * std::exp(-v.zeta * std::numbers::pi / std::sqrt(1 - v.zeta * v.zeta));
  return v;
}

}  // namespace viewer
