// The landmarks of the typed G(s) for the viewer's keys L, M and Z (viewer/locus_extras.h),
// computed by the exact module when a key first wants them and kept for the run, since G(s)
// does not change once typed: no sweep and no plot pays for them. Each page is given a
// deadline from the key; what is not decided by then says `not decided`.
#pragma once

#include <array>
#include <chrono>
#include <limits>
#include <span>
#include <string_view>

#include "polepath/dialogue/locus_branches.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/landmarks/landmark_lines.h"
#include "polepath/step/step_lines.h"
#include "viewer/locus_extras.h"

namespace polepath {

// The time a page may take from its key, for how many pages of a run; the pages past them
// are given none (their undecided lines say so at once).
struct PageBudget {
  ExactClock::duration per_page = std::chrono::seconds(2);
  int timed_pages = std::numeric_limits<int>::max();
};

// The most marks: every landmark line, a crossing above the real axis with its mirror below.
inline constexpr int kMaxMarks = 2 * landmarks::kMaxLandmarks;

class LocusLandmarks final : public viewer::LocusExtras {
 public:
  // G(s) and the present sweep are read from `state` when asked, after the coefficients are
  // typed.
  explicit LocusLandmarks(const PolepathState& state, PageBudget budget = {})
      : state_(state), budget_(budget), branches_(state) {}

  std::span<const std::string_view> landmark_page() override;
  std::span<const std::string_view> damping_page(const console::ExactNumber& zeta) override;
  // Poles, zeros, the centroid and its asymptotes; breakaway points and crossings (each with
  // its mirror below the axis) whose gain lies in the present sweep's range.
  std::span<const viewer::LocusMark> marks() override;
  // The branches of the whole typed gain range (locus_branches.h).
  viewer::BranchSource* branches() override { return &branches_; }
  // The step response of the closed loop at `gain`, worked out afresh with a page's deadline.
  viewer::StepPicture step_response(float gain) override;

 private:
  ExactClock::time_point deadline();
  // The landmark page and its lines, worked out once.
  const landmarks::LandmarkPage& page();

  const PolepathState& state_;
  PageBudget budget_;
  int pages_timed_ = 0;

  bool page_known_ = false;
  landmarks::LandmarkPage page_;
  std::array<landmarks::LineText, landmarks::kMaxPageLines> page_text_;
  std::array<std::string_view, landmarks::kMaxPageLines> page_lines_;
  int page_line_count_ = 0;

  landmarks::DampingPage damping_;
  std::array<landmarks::LineText, landmarks::kMaxDampingLines> damping_text_;
  std::array<std::string_view, landmarks::kMaxDampingLines> damping_lines_;

  std::array<viewer::LocusMark, kMaxMarks> marks_;

  LocusBranches branches_;
  step::StepPage step_;
  std::array<step::LineText, step::kMaxStepLines> step_text_;
  std::array<std::string_view, step::kMaxStepLines> step_lines_;
};

// The gains the present sweep covers, low to high: from the initial to the final gain, or to
// the gain of the last point shown where the sweep stopped there.
void swept_gains(const PolepathState& state, double& low, double& high);

}  // namespace polepath
