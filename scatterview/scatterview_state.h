// The tables of scatterview: the 100 points read once from the data file, pi for the polar
// readout, the title of the current plot, and the viewer's own tables.
#pragma once

#include <string>

#include "scatterview/data_reader.h"
#include "viewer/plot/viewer_state.h"

namespace scatterview {

struct ScatterviewState {
  PlotPointTable PlotPoints{};  // entries 1 to 100; entries 0, 101 and 102 stay 0
  float pi = 0;                 // 4 * arctan(1) in single precision, set at start-up
  std::string PlotTitle;        // the answer to the title question, replaced at every pass
  viewer::ViewerState viewer;
};

}  // namespace scatterview
