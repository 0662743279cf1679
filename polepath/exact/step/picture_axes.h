// The picture of the step-response page: its axes (Tend's horizon for a loop whose figures
// give none, Ymin and Ymax over [0, Tend]) and the curve's samples.
#pragma once

#include "polepath/exact/step/closed_loop.h"
#include "polepath/exact/step/step_terms.h"
#include "polepath/step/step_page.h"

namespace polepath::exact::step {

// What the page's parts work on.
struct PageWork {
  const ClosedLoop& loop;
  StepTerms& terms;
  int samples;
  const Deadline& deadline;
  polepath::step::StepPage& page;
};

// Tend at or past 5/|sigma| of the slowest root (real part sigma < 0); 1 without roots.
bool slowest_horizon(PageWork& w, fmpq_t out);

// Tend (as known, else where to draw it), and Ymin and Ymax over [0, Tend]: the smallest and
// largest y (0 at t = 0 included), with the final value's band where `with_band`, widened by a
// tenth of their difference.
void fill_axes(PageWork& w, const fmpq_t tend, bool tend_known, double tend_at, bool with_band);

// How many samples of the curve a page takes when `asked` for: none for fewer than two, at
// most step::kMaxStepSamples.
int samples_taken(int asked);

// The curve's samples at t = Tend * i / (samples - 1); none where the picture's frame, one of
// floats, cannot hold the axes.
void fill_samples(PageWork& w);

}  // namespace polepath::exact::step
