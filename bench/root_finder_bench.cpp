// The root finder and whole sweeps on three fixed root loci and on s^2 + s + 70000, whose
// starts all stay on points that are not roots. The figures are per polynomial: one
// build_char_poly and one root finding for one gain. BM_ReferenceSearch is the search as it was
// before starts could end early and before lanes; BM_SearchRoots the search alone, one gain
// after the other; BM_SearchLanes the same gains searched side by side in SIMD lanes.
// BM_FindRoots adds what find_roots does on top of the search: the certificate, and the true
// roots of the typed polynomial where the search's result cannot be certified (some gains of
// the two larger loci): refined from the search's roots (or the roots listed before) or from
// GSL's, with a rigorous check, the exact module where that check cannot prove them. BM_ExactRoots
// is the exact module alone (FLINT and Arb) on the same polynomials, what a gain costs that the
// check cannot prove; BM_ExactRootsFarApart the exact module on typed polynomials whose roots span
// hundreds of orders of magnitude. BM_Sweep is the whole sweep with lanes (the searches,
// certificates and typed polynomials of the gains side by side, and the true roots' Newton
// steps and disks on a gain's roots side by side), BM_SearchLanesSwept its searches alone,
// BM_SweepLanesOff the sweep without lanes, and
// BM_Gsl GSL's gsl_poly_complex_solve on the sweep's polynomials. "failed" counts the searches that
// stopped at a root, "recomputed" the results that were replaced, both per polynomial; "lanes" is
// the number of lanes, the label the instruction set.
#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/typed_input.h"
#include "platform/input/key_source.h"
#include "platform/input/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/stream/stream_front_end.h"
#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/lanes/lane_kernel.h"
#include "polepath/lanes/sweep_searches.h"
#include "polepath/search/root_search.h"
#include "testing/allocation_counter.h"
#include "testing/polepath_states.h"
#include "testing/reference_search.h"
#include "testing/script_source.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

class DroppedText : public platform::TextSink {
 public:
  void write(std::string_view) override {}
};

// A console that takes no input and drops what is printed.
struct QuietConsole {
  platform::Screen screen;
  DroppedText sink;
  platform::StreamFrontEnd display{screen, sink};
  platform::ScriptSource source{""};
  platform::Keyboard keyboard{source, false};
  platform::SilentSpeaker speaker;
  console::Console console{screen, display, keyboard, speaker};
};

using testing::Workload;

PolepathState state_for(const Workload& w) {
  return testing::with_transfer_function(w.cn, w.cd);
}

Workload workload(const benchmark::State& bench) {
  return testing::workload(static_cast<int>(bench.range(0)));
}

// The gains of a sweep of the workload, to the end of its range.
std::vector<float> gains_of(const Workload& w) {
  GainTable gains;
  const int count = sweep_gain_list(w.initial, w.final, (w.final - w.initial) / 100, gains);
  return {gains.begin(), gains.begin() + count};
}

const PolySolver& solver() {
  static const PolySolver solver{kMaxOrder};
  return solver;
}

// One polynomial per iteration, the gains of the whole range in turn: the search alone.
template <typename Search>
void search_one_by_one(benchmark::State& bench, const Search& search) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  const std::vector<float> gains = gains_of(w);

  size_t next = 0;
  long failures = 0;
  for (auto _ : bench) {
    build_char_poly(state, gains[next]);
    failures += search(state);
    next = next + 1 == gains.size() ? 0 : next + 1;
  }
  bench.counters["n"] = state.n;
  bench.counters["failed"] =
      benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
}

void BM_ReferenceSearch(benchmark::State& bench) {
  search_one_by_one(bench, [](const PolepathState& state) {
    const testing::ReferenceRoots found = testing::reference_search_roots(state.n, state.CharPoly);
    benchmark::DoNotOptimize(found);
    return found.search_failed;
  });
}

void BM_SearchRoots(benchmark::State& bench) {
  search_one_by_one(bench, [](const PolepathState& state) {
    const SearchResult found = search_roots(state.n, state.CharPoly);
    benchmark::DoNotOptimize(found);
    return found.failed;
  });
}

// The gains of the whole range searched in lanes and taken in order, as the sweep takes them.
void BM_SearchLanes(benchmark::State& bench) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  GainTable gains;
  const int count = sweep_gain_list(w.initial, w.final, (w.final - w.initial) / 100, gains);
  SweepSearches searches;

  long failures = 0;
  for (auto _ : bench) {
    searches.begin(state.CN, state.CD, state.n, gains, count);
    for (int g = 0; g < count; ++g) {
      const SearchResult& found = searches.search(g, kShownPoints);
      failures += found.failed;
      benchmark::DoNotOptimize(found);
    }
  }
  bench.counters["n"] = state.n;
  bench.counters["lanes"] = lane_count();
  bench.SetLabel(lane_target_name());
  bench.counters["failed"] =
      benchmark::Counter(static_cast<double>(failures) / count, benchmark::Counter::kAvgIterations);
  bench.counters["per_polynomial"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One gain searched alone in lanes, the last of a sweep's gains to end: W3's K = 190 (5,740
// Newton steps), against BM_SearchRootsAlone, the same search one pass after the other.
constexpr float kLoneGain = 190;

void BM_SearchLanesAlone(benchmark::State& bench) {
  const Workload w = testing::w3();
  PolepathState state = state_for(w);
  GainTable gains;
  gains[0] = kLoneGain;
  SweepSearches searches;
  for (auto _ : bench) {
    searches.begin(state.CN, state.CD, state.n, gains, 1);
    benchmark::DoNotOptimize(searches.search(0, kShownPoints));
  }
  bench.SetLabel(lane_target_name());
}

void BM_SearchRootsAlone(benchmark::State& bench) {
  const Workload w = testing::w3();
  PolepathState state = state_for(w);
  build_char_poly(state, kLoneGain);
  for (auto _ : bench) benchmark::DoNotOptimize(search_roots(state.n, state.CharPoly));
}

// The same polynomials through find_roots: the search, certified or replaced.
void BM_FindRoots(benchmark::State& bench) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  QuietConsole quiet;
  const std::vector<float> gains = gains_of(w);

  size_t next = 0;
  long failures = 0;
  long recomputed = 0;
  for (auto _ : bench) {
    build_char_poly(state, gains[next]);
    find_roots(state, solver(), quiet.console);
    failures += state.search_failed;
    recomputed += state.root_source != RootSource::kSearch;
    benchmark::DoNotOptimize(state.RootRe);
    next = next + 1 == gains.size() ? 0 : next + 1;
  }
  bench.counters["n"] = state.n;
  bench.counters["failed"] =
      benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
  bench.counters["recomputed"] =
      benchmark::Counter(static_cast<double>(recomputed), benchmark::Counter::kAvgIterations);
}

// The gains a sweep of the workload reaches, in order.
std::vector<float> swept_gains(const Workload& w) {
  PolepathState state = state_for(w);
  QuietConsole quiet;
  SweepSearches searches;
  sweep_gains(state, searches, solver(), quiet.console, w.initial, w.final,
              (w.final - w.initial) / 100);
  std::vector<float> gains;
  for (float K : gains_of(w)) {
    if (K > state.LocusPoints[state.point_count].k) break;
    gains.push_back(K);
  }
  return gains;
}

// The gains a sweep of the workload reaches, searched in lanes and taken in order as the sweep
// takes them, without what the sweep does after the search: the search's share of BM_Sweep.
void BM_SearchLanesSwept(benchmark::State& bench) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  const std::vector<float> reached = swept_gains(w);
  GainTable gains;
  std::copy(reached.begin(), reached.end(), gains.begin());
  const int count = static_cast<int>(reached.size());
  SweepSearches searches;

  for (auto _ : bench) {
    searches.begin(state.CN, state.CD, state.n, gains, count);
    for (int g = 0; g < count; ++g) {
      benchmark::DoNotOptimize(searches.search(g, kShownPoints - g * state.n));
    }
  }
  bench.counters["polynomials"] = count;
  bench.SetLabel(lane_target_name());
  bench.counters["per_polynomial"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A whole sweep per iteration, to the 301st point or the end of the range.
void sweep(benchmark::State& bench, SweepSearches::Way way) {
  const bool lanes = way == SweepSearches::kInLanes;
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  SweepSearches searches(way);
  QuietConsole quiet;
  const float step = (w.final - w.initial) / 100;

  long allocations = 0;
  for (auto _ : bench) {
    const long before = ::allocation_count();
    sweep_gains(state, searches, solver(), quiet.console, w.initial, w.final, step);
    allocations += ::allocation_count() - before;
    benchmark::DoNotOptimize(state.LocusPoints);
  }
  const std::vector<float> gains = swept_gains(w);
  const int polynomials = static_cast<int>(gains.size());
  const int points = state.point_count;
  int failures = 0;
  int recomputed = 0;
  for (float K : gains) {
    build_char_poly(state, K);
    find_roots(state, solver(), quiet.console);
    failures += state.search_failed;
    recomputed += state.root_source != RootSource::kSearch;
  }
  bench.counters["polynomials"] = polynomials;
  bench.counters["points"] = points;
  bench.counters["failed"] = failures;
  bench.counters["recomputed"] = recomputed;
  bench.counters["lanes"] = lanes ? lane_count() : 1;
  bench.SetLabel(lanes ? lane_target_name() : "lanes off");
  bench.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  bench.counters["per_polynomial"] = benchmark::Counter(
      polynomials, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The roots of each gain's typed polynomial by the exact module: exact rationals, squarefree
// factorisation, Arb's isolation refined until every float is decided.
void BM_ExactRoots(benchmark::State& bench) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  const std::vector<float> gains = gains_of(w);
  std::vector<console::ExactNumber> cd, cn;
  for (int i = 1; i <= state.n + 1; ++i) {
    cd.push_back(testing::exact_number_of(state.CD[i]));
    cn.push_back(testing::exact_number_of(state.CN[i]));
  }
  const ListingFunctions& exact = exact_functions().listing;
  RoundedRoots roots;
  size_t next = 0;
  for (auto _ : bench) {
    const ExactGain gain{gains[next], nullptr};
    exact.typed_roots(cd.data(), cn.data(), state.n + 1, gain, roots);
    benchmark::DoNotOptimize(roots);
    next = next + 1 == gains.size() ? 0 : next + 1;
  }
  bench.counters["n"] = state.n;
}

// Typed polynomials whose roots span hundreds of orders of magnitude, each coefficient D_i +
// K*N_i typed from the constant term up: 1E-301 + 2s^2 + s^3 + 2s^7 + 2s^9 + 3s^10 + 110s^11
// (a pair near +-2.2E-151i), the same with 1E-399, and 1E-399 + 2s^2 + s^3 + ... + s^14.
std::vector<std::string> far_apart(int which) {
  switch (which) {
    case 0:
      return {"1e-301", "0", "2", "1", "0", "0", "0", "2", "0", "2", "3", "110"};
    case 1:
      return {"1e-399", "0", "2", "1", "0", "0", "0", "2", "0", "2", "3", "110"};
    default:
      return {"1e-399", "0", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
  }
}

void BM_ExactRootsFarApart(benchmark::State& bench) {
  std::vector<console::ExactNumber> cd, cn;
  for (const std::string& text : far_apart(static_cast<int>(bench.range(0)))) {
    cd.push_back(console::parse_typed_number(text).exact);
    cn.push_back(testing::exact_number_of(0));
  }
  const ListingFunctions& exact = exact_functions().listing;
  RoundedRoots roots;
  for (auto _ : bench) {
    exact.typed_roots(cd.data(), cn.data(), static_cast<int>(cd.size()), ExactGain{1, nullptr},
                      roots);
    benchmark::DoNotOptimize(roots);
  }
  bench.counters["n"] = static_cast<double>(cd.size() - 1);
}

void BM_Sweep(benchmark::State& bench) {
  sweep(bench, SweepSearches::kInLanes);
}

void BM_SweepLanesOff(benchmark::State& bench) {
  sweep(bench, SweepSearches::kOneAfterTheOther);
}

// GSL's solver (the companion matrix's eigenvalues in double) on the polynomials of the sweep,
// its workspace allocated once.
void BM_Gsl(benchmark::State& bench) {
  const Workload w = workload(bench);
  PolepathState state = state_for(w);
  const std::vector<float> gains = swept_gains(w);
  const int n = state.n;
  std::vector<std::vector<double>> polynomials;
  for (float K : gains) {
    build_char_poly(state, K);
    polynomials.emplace_back(state.CharPoly.begin() + 1, state.CharPoly.begin() + n + 2);
  }
  gsl_set_error_handler_off();
  gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(n + 1);
  std::vector<double> roots(2 * n);
  long failures = 0;
  for (auto _ : bench) {
    for (const auto& a : polynomials) {
      failures += gsl_poly_complex_solve(a.data(), n + 1, workspace, roots.data()) != GSL_SUCCESS;
      benchmark::DoNotOptimize(roots.data());
    }
  }
  gsl_poly_complex_workspace_free(workspace);
  bench.counters["polynomials"] = static_cast<double>(polynomials.size());
  bench.counters["failed"] =
      benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
  bench.counters["per_polynomial"] = benchmark::Counter(
      static_cast<double>(polynomials.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReferenceSearch)->DenseRange(0, 3);
BENCHMARK(BM_SearchRoots)->DenseRange(0, 3);
BENCHMARK(BM_SearchLanes)->DenseRange(0, 3);
BENCHMARK(BM_SearchLanesAlone);
BENCHMARK(BM_SearchRootsAlone);
BENCHMARK(BM_ExactRoots)->DenseRange(0, 2);
BENCHMARK(BM_ExactRootsFarApart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindRoots)->DenseRange(0, 2);
BENCHMARK(BM_SearchLanesSwept)->DenseRange(0, 2);
BENCHMARK(BM_Sweep)->DenseRange(0, 2);
BENCHMARK(BM_SweepLanesOff)->DenseRange(0, 2);
BENCHMARK(BM_Gsl)->DenseRange(0, 2);

}  // namespace
}  // namespace polepath

BENCHMARK_MAIN();
