// What a program can tell the viewer about its locus beyond the points: the lines of a page of
// landmarks, the lines of a page of the points with one damping ratio, the landmarks to mark on
// the plot, its branches, and the step response at a point's gain. The viewer asks only when a
// key wants them (L, Z, M, B and T), so a plot costs nothing for what is never asked; the
// program may keep what it worked out for later calls.
// Something new that a program adds to its plot (a page, an overlay) is one more function
// here, asked by its key (viewer_keys.cpp).
#pragma once

#include <span>
#include <string_view>

#include "console/typed_input.h"
#include "viewer/overlays/locus_branches.h"
#include "viewer/overlays/locus_marks.h"
#include "viewer/pages/step_page.h"

namespace viewer {

class LocusExtras {
 public:
  // The lines of the landmark page, each a line of text as the page prints it.
  virtual std::span<const std::string_view> landmark_page() = 0;
  // The lines of the page of the points with the damping ratio `zeta`, typed from 0 up to but
  // not including 1 (the viewer asks for no other; locus_pages.h).
  virtual std::span<const std::string_view> damping_page(const console::ExactNumber& zeta) = 0;
  // The landmarks to mark on the plot of the present sweep: breakaway points and crossings
  // only where their gain lies in the swept range.
  virtual std::span<const LocusMark> marks() = 0;
  // The branches to draw: every point of the locus for every gain of the present sweep's typed
  // range, as the plot's pixels for the mapping shown (the key B).
  virtual BranchSource* branches() = 0;
  // The unit-step response of the closed loop at the gain K (a point's own): its page's lines,
  // and its curve sampled kStepSamples times over [0, Tend]. Valid until the next call.
  virtual StepPicture step_response(float gain) = 0;

 protected:
  ~LocusExtras() = default;
};

}  // namespace viewer
