// The branches of the typed G(s) over the whole typed gain range, as the plot's pixels, for the
// viewer's key B: each typed coefficient and both typed gains enclosed in a ball (the double
// nearest and a bound of what it leaves out), and every pixel of the plot area decided against
// the locus (polepath/branches/branch_pixels.h). The last drawing is kept: the same mapping
// and range give it again at once, as the plot is drawn again for another overlay.
#pragma once

#include <array>

#include "console/typed_input.h"
#include "polepath/branches/branch_pixels.h"
#include "polepath/dialogue/polepath_state.h"
#include "viewer/locus_extras.h"

namespace polepath {

// A typed decimal as a ball: the double nearest to it (strtod rounds correctly) and a radius
// beyond the rounding. Allocates nothing.
branches::RealBall ball_of_decimal(const console::ExactNumber& x);
// A typed value in doubles as a ball: about hi + lo, the error bound its radius.
branches::TypedBall ball_of_value(const TypedValue& v);

// The plot's mapping as the viewer shows it, in the branches' terms.
branches::PlotMapping branch_mapping(const viewer::ShownMapping& shown);

class LocusBranches final : public viewer::BranchSource {
 public:
  explicit LocusBranches(const PolepathState& state) : state_(state) {}

  // The pixels of the locus for the mapping, for the present sweep's typed range.
  const branches::PixelBitmap& pixels(const branches::PlotMapping& mapping);
  // The same for the viewer's key B.
  std::span<const std::uint64_t> branch_pixels(const viewer::ShownMapping& shown) override {
    return pixels(branch_mapping(shown)).words();
  }

 private:
  const PolepathState& state_;
  std::array<branches::TypedBall, kCoefficientEntries> n_{}, d_{};
  branches::BranchPixels drawing_;
  branches::PixelBitmap bitmap_;
  bool drawn_ = false;
  branches::PlotMapping mapping_;
  branches::RealBall k_initial_, k_final_;
};

}  // namespace polepath
