/*
 * Turns the exact module's landmark, damping and step results into text lines, plot marks and a
 * step picture for the viewer. The landmark page is computed on first use and shared by the text
 * and the marks, while damping and step results are computed at each call. All results are views
 * into member arrays, so they last no longer than this object, and a later call of the same kind
 * may overwrite them.
 */
#include "polepath/dialogue/locus_landmarks.h"

#include <algorithm>
#include <charconv>

namespace polepath {

namespace {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LineForm;
using Mark = viewer::LocusMark;

// The sign is held apart from the magnitude: 60000 thousandths give 60.0, or -60.0 when negative
// is set.
double degrees_of(const landmarks::ShownAngle& a) {
  const double magnitude = a.thousandths / 1000.0;
  return a.negative ? -magnitude : magnitude;
}

// Appends the marks of one line; `centroid` is that of the asymptotes that follow it.
void add_marks(const Landmark& line, double low, double high, double& centroid,
               std::array<Mark, kMaxMarks>& marks, int& count) {
  // Marks beyond the array's capacity are dropped, so count never passes kMaxMarks.
  const auto add = [&](Mark::Kind kind, double x, double y, double angle = 0) {
    if (count < kMaxMarks) marks[count++] = {kind, x, y, angle};
  };
  if (line.form != LineForm::kValues) return;
  const landmarks::Place& p = line.place;
  // Both ends count: a crossing at K = 6 is marked for a sweep from 0 to 6.
  const bool swept = p.k >= low && p.k <= high;
  switch (line.kind) {
    case LandmarkKind::kPole:
      add(Mark::Kind::kPole, p.x, p.y);
      return;
    case LandmarkKind::kZero:
      add(Mark::Kind::kZero, p.x, p.y);
      return;
    case LandmarkKind::kCentroid:
      // Kept through the reference for later calls, since an asymptote line brings only its angle;
      // the centroid's line must therefore come before those of its asymptotes.
      centroid = p.x;
      add(Mark::Kind::kCentroid, p.x, 0);
      return;
    case LandmarkKind::kAsymptote:
      add(Mark::Kind::kAsymptote, centroid, 0, degrees_of(line.angle));
      return;
    case LandmarkKind::kBreakaway:
      if (swept) add(Mark::Kind::kBreakaway, p.x, p.y);
      return;
    case LandmarkKind::kCrossing:
      if (!swept) return;
      add(Mark::Kind::kCrossing, 0, p.y);
      // A crossing at the origin is its own mirror and gets one mark; one at Y = 1.414 gets two.
      if (p.y != 0) add(Mark::Kind::kCrossing, 0, -p.y);
      return;
    case LandmarkKind::kFixed:  // a pole and a zero, marked as both
    case LandmarkKind::kDeparture:
    case LandmarkKind::kArrival:
    case LandmarkKind::kStable:
      return;
  }
}

}  // namespace

void swept_gains(const PolepathState& state, double& low, double& high) {
  double from = state.sweep_initial;
  double to = state.sweep_final;
  // With more points than are shown, the sweep ends at the last shown one: 0 to 10 stopped at gain
  // 3 covers 0 to 3. Ordering the ends afterwards lets a sweep from 5 down to -1 cover -1 to 5.
  if (state.point_count > kShownPoints) to = state.LocusPoints[kShownPoints].k;
  low = std::min(from, to);
  high = std::max(from, to);
}

// Each call uses up one timed page until the budget is spent; after that the deadline is the
// present moment. With timed_pages = 1, a landmark page followed by a damping page leaves the
// damping page no time.
ExactClock::time_point LocusLandmarks::deadline() {
  const ExactClock::time_point now = ExactClock::now();
  if (pages_timed_ >= budget_.timed_pages) return now;
  ++pages_timed_;
  return now + budget_.per_page;
}

const landmarks::LandmarkPage& LocusLandmarks::page() {
  // A kept page returns before deadline() is reached, so asking again costs none of the budget.
  if (page_known_) return page_;
  const TypedCoefficients& typed = state_.typed_coefficients;
  exact_functions().landmarks.landmark_page(&typed.cn_exact[1], state_.order_n + 1,
                                            &typed.cd_exact[1], state_.order_d + 1, deadline(),
                                            page_);
  page_line_count_ = landmarks::landmark_page_lines(page_, page_text_);
  // The views point into page_text_, which is not written again once page_known_ is set.
  for (int i = 0; i < page_line_count_; ++i) page_lines_[i] = page_text_[i].view();
  page_known_ = true;
  return page_;
}

std::span<const std::string_view> LocusLandmarks::landmark_page() {
  page();
  return {page_lines_.data(), static_cast<std::size_t>(page_line_count_)};
}

std::span<const std::string_view> LocusLandmarks::damping_page(const console::ExactNumber& zeta) {
  const TypedCoefficients& typed = state_.typed_coefficients;
  exact_functions().landmarks.damping_points(&typed.cn_exact[1], state_.order_n + 1,
                                             &typed.cd_exact[1], state_.order_d + 1, zeta,
                                             deadline(), damping_);
  // Rewrites the text behind any span returned earlier, so the lines of one ratio must be used
  // before the next is asked for.
  const int count = landmarks::damping_page_lines(damping_, damping_text_);
  for (int i = 0; i < count; ++i) damping_lines_[i] = damping_text_[i].view();
  return {damping_lines_.data(), static_cast<std::size_t>(count)};
}

std::span<const viewer::LocusMark> LocusLandmarks::marks() {
  const landmarks::LandmarkPage& landmarks = page();
  int count = 0;
  if (landmarks.status != landmarks::PageStatus::kLandmarks) return {};
  double low = 0, high = 0;
  // Read at each call, so the marks follow the latest sweep although the page itself is kept.
  swept_gains(state_, low, high);
  double centroid = 0;
  for (int i = 0; i < landmarks.count; ++i)
    add_marks(landmarks.lines[i], low, high, centroid, marks_, count);
  return {marks_.data(), static_cast<std::size_t>(count)};
}

viewer::StepPicture LocusLandmarks::step_response(float gain) {
  const TypedCoefficients& typed = state_.typed_coefficients;
  exact_functions().step.step_response(&typed.cn_exact[1], state_.order_n + 1, &typed.cd_exact[1],
                                       state_.order_d + 1, gain, viewer::kStepSamples, deadline(),
                                       step_);
  // K in the fewest digits that read back as its float, as the table of S writes it.
  std::array<char, 32> digits{};
  // Passing the float itself matters: 0.1f gives "0.1", whereas widened to double it would give
  // 0.10000000149011612.
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), gain).ptr;
  const int count = step::step_page_lines(
      step_, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())),
      step_text_);
  for (int i = 0; i < count; ++i) step_lines_[i] = step_text_[i].view();
  viewer::StepPicture picture;
  picture.lines = {step_lines_.data(), static_cast<std::size_t>(count)};
  // A curve needs at least two samples to join.
  picture.has_curve = step_.sample_count >= 2;
  picture.tend = step_.tend_at;
  picture.ymin = step_.ymin_at;
  picture.ymax = step_.ymax_at;
  // The final value also depends on the status, unlike the peak and settling flags, which are
  // passed on as they are.
  picture.has_final = step_.has_final && step_.status == step::StepStatus::kFigures;
  picture.final_value = step_.final_at;
  picture.has_peak = step_.has_peak;
  picture.peak_t = step_.peak_t_at;
  picture.peak_y = step_.peak_y_at;
  picture.has_settle = step_.has_settle;
  picture.settle = step_.settle_at;
  // Refers to step_'s own samples, so the picture's curve and lines hold only until the next
  // step_response call.
  picture.samples = {step_.samples.data(), static_cast<std::size_t>(step_.sample_count)};
  return picture;
}

}  // namespace polepath
