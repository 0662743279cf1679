// libFuzzer target: typed N(s) and D(s) and a gain K through the step-response computation of
// polepath's exact module. The input is lines: N and D as fuzz_lines.h reads them, then K (a
// typed number, as its float). Aborts when the page breaks its own rules: a value not of four
// digits, a percentage below zero, a line wider than the panel's 23 columns (but for a
// percentage too wide for its mask), axes that are not
// finite or not in order, a sample that is not finite.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "polepath/exact/exact_functions.h"
#include "polepath/step/step_lines.h"
#include "tests/fuzz/fuzz_lines.h"

namespace {

using polepath::step::Figure;
using polepath::step::FigureForm;
using polepath::step::StepPage;
using polepath::step::StepStatus;

// Names the broken rule on standard error, then aborts.
void check(bool ok, const char* rule = "") {
  if (ok) return;
  std::fprintf(stderr, "step page: %s\n", rule);
  std::abort();
}

void check_figure(const Figure& f) {
  if (f.form != FigureForm::kValue) return;
  if (f.value.digits == 0) {
    check(!f.value.negative && f.value.exponent == 0, "a zero with a sign or an exponent");
  } else {
    check(f.value.digits >= 1000 && f.value.digits <= 9999, "a value not of four digits");
  }
}

void check_page(const StepPage& page) {
  for (const Figure* f : {&page.final_value, &page.rise, &page.peak_t, &page.peak_y, &page.settle,
                          &page.tend, &page.ymin, &page.ymax}) {
    check_figure(*f);
  }
  for (const Figure* f : {&page.rise, &page.peak_t, &page.peak_y, &page.settle, &page.tend}) {
    check(f->form != FigureForm::kValue || !f->value.negative, "a time or size below zero");
  }
  check(!page.overshoot.value.negative && !page.undershoot.value.negative, "a percentage < 0");
  check(page.sample_count >= 0 && page.sample_count <= polepath::step::kMaxStepSamples,
        "a count of samples out of range");
  if (page.sample_count > 0) {
    // The picture's frame is of floats.
    const float tend = static_cast<float>(page.tend_at);
    const float low = static_cast<float>(page.ymin_at), high = static_cast<float>(page.ymax_at);
    check(std::isfinite(tend) && tend > 0, "Tend not finite or not positive");
    check(std::isfinite(low) && std::isfinite(high), "Ymin or Ymax not finite");
    check(low < high, "Ymin not below Ymax");
    for (int i = 0; i < page.sample_count; ++i) check(std::isfinite(page.samples[i]), "a sample");
  }
  std::array<polepath::step::LineText, polepath::step::kMaxStepLines> lines;
  const int count = polepath::step::step_page_lines(page, "-1.2345678E-38", lines);
  // A percentage too wide for its mask is the one line that may be wider.
  for (int i = 0; i < count; ++i) {
    const std::string_view line = lines[i].view();
    check(line.size() <= 23 || line.starts_with("OS %") || line.starts_with("US %"),
          "a line wider than the panel");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::TypedSystem typed = fuzz::typed_system(data, size);
  if (!typed.any) return 0;
  float gain = 1;
  if (typed.next < typed.lines.size()) {
    const console::TypedNumber k = console::parse_typed_number(typed.lines[typed.next]);
    if (k.status == console::TypedNumber::kOk) gain = k.value;
  }
  StepPage page;
  polepath::exact_functions().step.step_response(
      typed.n.data(), typed.count_n, typed.d.data(), typed.count_d, gain, 481,
      polepath::ExactClock::now() + std::chrono::milliseconds(400), page);
  check_page(page);
  return 0;
}
