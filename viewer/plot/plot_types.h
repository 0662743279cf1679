// The viewer's basic types, shared by the viewer, the programs and scatterview's data reader:
// one point as the viewer receives it, the readout modes and the most points a plot holds.
// Nothing of the screen or the platform, so that a pure reader of points can include it.
#pragma once

namespace viewer {

// One point handed to the viewer; `k` is the gain of a root-locus point (unused otherwise).
struct PlotPoint {
  float x = 0;
  float y = 0;
  float k = 0;
};

enum class ReadoutMode { kLocus, kRectangular, kPolar };

inline constexpr int kMaxPlotPoints = 300;

}  // namespace viewer
