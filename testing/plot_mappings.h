// For tests and benchmarks of the locus's branches: the plot's mapping of a window of the data
// plane as the viewer draws it (the window's 10 % margins, the logical window -399..400 by
// -299..300 of the 640 x 200 screen, the hints' scroll of 8 pixel rows, the plot area), written
// out here from the viewer's formulas.
#pragma once

#include <cmath>

#include "polepath/branches/pixel_squares.h"

namespace polepath::testing {

inline branches::PlotMapping viewer_mapping(float x_min, float x_max, float y_min, float y_max) {
  branches::PlotMapping m;
  const float dy = (y_max - y_min) * 0.1f;
  const float dx = (x_max - x_min) * 0.1f;
  m.x_min = x_min - dx;
  m.x_max = x_max + dx;
  m.y_min = y_min - dy;
  m.y_max = y_max + dy;
  m.x_left = -399;
  m.y_edge = -299;
  m.x_scale = 639.0f / (400.0f - -399.0f);
  m.y_scale = 199.0f / (300.0f - -299.0f);
  m.y_down = true;
  m.rows_up = 8;
  m.left = static_cast<int>(std::nearbyint((-160.0f - m.x_left) * m.x_scale));
  m.right = static_cast<int>(std::nearbyint((320.0f - m.x_left) * m.x_scale));
  m.top = static_cast<int>(std::nearbyint((-159.0f - m.y_edge) * m.y_scale)) - m.rows_up;
  m.bottom = static_cast<int>(std::nearbyint((201.0f - m.y_edge) * m.y_scale)) - m.rows_up;
  return m;
}

// The window `steps` zoom steps in from (x_min..x_max, y_min..y_max), centred on (x, y).
inline branches::PlotMapping zoomed_mapping(float x_min, float x_max, float y_min, float y_max,
                                            int steps, float x, float y) {
  const float scale = std::ldexp(1.0f, -steps);
  const float hw = (x_max - x_min) * scale / 2, hh = (y_max - y_min) * scale / 2;
  return viewer_mapping(x - hw, x + hw, y - hh, y + hh);
}

}  // namespace polepath::testing
