// The step-response page of polepath's exact module (key T): the closed loop's roots and
// residues, every figure decided, the axes and 385 samples of the curve. BM_StepSweep/0 to /2
// run the page at every 10th gain of the workloads W1 to W3 (30 gains from the initial to the
// final gain, as a sweep forms them), one page an iteration in turn; "slowest_ms" is the
// longest page of the last round and "undecided" counts the pages with a figure not decided
// within the 2 s given. BM_StepAt pins single points: /0 the second-order loop at zeta 0.5,
// /1 a lightly damped one (zeta 0.001: some 600 turning points before it settles), /2 W3 at
// K = 1000 (degree 14), /3 a hostile loop of 30-digit coefficients near 1E+300 and 1E-300.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "console/typed_input.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/step/step_lines.h"
#include "testing/polepath_states.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

using Coefficients = std::vector<console::ExactNumber>;

struct Loop {
  Coefficients n, d;
  float gain = 1;
};

constexpr int kSamples = 385;

// Whether a line of the page says `not decided`.
bool undecided(const step::StepPage& page) {
  std::array<landmarks::LineText, step::kMaxStepLines> lines;
  const int count = step::step_page_lines(page, "K", lines);
  for (int i = 0; i < count; ++i) {
    if (lines[i].view().find("not decided") != std::string_view::npos) return true;
  }
  return false;
}

void run_page(const Loop& loop, step::StepPage& page) {
  exact_functions().step.step_response(loop.n.data(), static_cast<int>(loop.n.size()),
                                       loop.d.data(), static_cast<int>(loop.d.size()), loop.gain,
                                       kSamples, ExactClock::now() + std::chrono::seconds(2), page);
}

void BM_StepSweep(benchmark::State& bench) {
  const testing::Workload w = testing::workload(static_cast<int>(bench.range(0)));
  Loop loop{testing::exact_numbers_of(w.cn), testing::exact_numbers_of(w.cd)};
  std::vector<float> gains;
  for (int i = 0; i < 300; i += 10) {
    gains.push_back(w.initial + (w.final - w.initial) * static_cast<float>(i) / 299.0f);
  }
  step::StepPage page;
  std::size_t next = 0;
  double slowest = 0;
  int missed = 0;
  for (auto _ : bench) {
    loop.gain = gains[next];
    const auto begun = std::chrono::steady_clock::now();
    run_page(loop, page);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    slowest = std::max(slowest, ms);
    missed += undecided(page);

    next = (next + 1) % gains.size();
    benchmark::DoNotOptimize(page);
  }
  bench.counters["slowest_ms"] = slowest;
  bench.counters["undecided"] = missed;
}

Loop pinned(int which) {
  switch (which) {
    case 0:
      return {testing::exact_numbers_of({1}), testing::exact_numbers_of({0, 2, 1}), 4};
    case 1:
      return {testing::exact_numbers_of({1}), testing::exact_numbers_of({0, 2, 1}), 1e6f};
    case 2: {
      const testing::Workload w = testing::w3();
      return {testing::exact_numbers_of(w.cn), testing::exact_numbers_of(w.cd), 1000};
    }
    default:
      return {testing::hostile_coefficients(7, false), testing::hostile_coefficients(11, true), 1};
  }
}

void BM_StepAt(benchmark::State& bench) {
  const Loop loop = pinned(static_cast<int>(bench.range(0)));
  step::StepPage page;
  for (auto _ : bench) {
    run_page(loop, page);
    benchmark::DoNotOptimize(page);
  }
  bench.counters["undecided"] = undecided(page);
}

BENCHMARK(BM_StepSweep)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_StepAt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace polepath

BENCHMARK_MAIN();
