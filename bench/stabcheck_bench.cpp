// The counts of stabcheck for three polynomials of order 5 to 7: the single-precision array
// alone, and settle_counts (the single-precision counts, the exact array, and the symmetric
// factor where it is needed) on top of it.
#include <benchmark/benchmark.h>

#include <vector>

#include "stabcheck/root_counts.h"
#include "stabcheck/routh_array.h"
#include "stabcheck/stabcheck_state.h"

namespace stabcheck {
namespace {

const std::vector<std::vector<float>> kPolynomials = {
    {1, 7, 21, 35, 35, 21, 7, 1},           // (s + 1)^7: a regular array
    {2, 11, 40, 37, 78, -486, -1080, 648},  // a row of zeros that rounding hides
    {1, 0, -11, 16, -12, 16},               // a jw pair hidden by a replacement
};

void load(StabcheckState& state, const std::vector<float>& coef) {
  state.N = static_cast<int>(coef.size()) - 1;
  state.Coef.fill(0.0f);
  for (std::size_t k = 0; k < coef.size(); ++k) {
    state.Coef[k + 1] = coef[k];
    state.Exact.Coef[k + 1] = coef[k];
  }
}

void BM_SinglePrecisionArray(benchmark::State& bench) {
  StabcheckState state;
  load(state, kPolynomials[bench.range(0)]);
  for (auto _ : bench) {
    build_routh_array(state);
    count_roots(state);
    benchmark::DoNotOptimize(state.Counts.RhpCount);
  }
}
BENCHMARK(BM_SinglePrecisionArray)->DenseRange(0, 2);

void BM_SettleCounts(benchmark::State& bench) {
  StabcheckState state;
  load(state, kPolynomials[bench.range(0)]);
  for (auto _ : bench) {
    build_routh_array(state);
    settle_counts(state);
    benchmark::DoNotOptimize(state.Exact.Counts.RhpCount);
  }
}
BENCHMARK(BM_SettleCounts)->DenseRange(0, 2);

}  // namespace
}  // namespace stabcheck

BENCHMARK_MAIN();
