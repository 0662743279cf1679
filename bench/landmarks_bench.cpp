// The landmark page of polepath's exact module (the whole page: roots, asymptotes, breakaway
// points, crossings, angles and stable gains) on the root finder's three fixed loci and on
// hostile typed values: coefficients of 30 significant digits near 1E+300 and 1E-300, orders
// 14. BM_LandmarkPage/0 to /2 are the workloads W1 to W3 (W3 of degree 14); BM_HostilePage/0
// and /1 two hostile G(s), /2 one whose non-real breakaway points have real gains, which asks
// the discriminant. "lines" counts the page's lines, "undecided" those that say `not decided`
// within the 2 s given. BM_LandmarkKey and BM_HostileKey: the same G(s) as the viewer's key L
// gets the page, through the program's landmarks (polepath/dialogue/locus_landmarks.h).
#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <string>
#include <vector>

#include "console/typed_input.h"
#include "polepath/dialogue/locus_landmarks.h"
#include "polepath/exact/exact_functions.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

using Coefficients = std::vector<console::ExactNumber>;

struct Typed {
  Coefficients n, d;
};

// W1 to W3 of the root finder's benchmarks, for 0 to 2.
Typed workload(int which) {
  const testing::Workload w = testing::workload(which);
  return {testing::exact_numbers_of(w.cn), testing::exact_numbers_of(w.cd)};
}

// D(s) = R((s + 2)^2) with R(u) = (u + r_1)...(u + r_7), each r_k 30 digits times 10^e for e
// from 0 to 600: its breakaway points -2 +- j sqrt(u) at the roots u < 0 of R' have the real
// gains -R(u), which only the discriminant of D + K N can prove real; N(s) = 1.
Typed symmetric_hostile() {
  const int exponents[] = {570, 0, 300, 120, 450, 30, 600};
  std::vector<mpz_class> r{1};  // R, ascending
  unsigned state = 3;
  for (int e : exponents) {
    std::string digits;
    for (int k = 0; k < 30; ++k) {
      state = state * 1103515245u + 12345u;
      digits += static_cast<char>('1' + (state >> 16) % 9);
    }
    mpz_class root(digits + std::string(static_cast<size_t>(e), '0'));
    std::vector<mpz_class> next(r.size() + 1);
    for (size_t i = 0; i < r.size(); ++i) {
      next[i] += r[i] * root;
      next[i + 1] += r[i];
    }
    r = next;
  }
  std::vector<mpz_class> d(15), power{1};  // power: (s^2 + 4s + 4)^k
  for (const mpz_class& c : r) {
    for (size_t i = 0; i < power.size(); ++i) d[i] += c * power[i];
    std::vector<mpz_class> next(power.size() + 2);
    for (size_t i = 0; i < power.size(); ++i) {
      next[i] += 4 * power[i];
      next[i + 1] += 4 * power[i];
      next[i + 2] += power[i];
    }
    power = next;
  }
  Coefficients cd;
  for (const mpz_class& c : d) {
    console::ExactNumber x;  // all positive, or zero
    if (c != 0) x.digits = c.get_str();
    while (!x.digits.empty() && x.digits.back() == '0') {
      x.digits.pop_back();
      x.exponent++;
    }
    cd.push_back(x);
  }
  return {testing::exact_numbers_of({1}), cd};
}

Typed hostile(int which) {
  if (which == 2) return symmetric_hostile();
  if (which == 0)
    return {testing::hostile_coefficients(7, false, false),
            testing::hostile_coefficients(11, true, false)};
  return {testing::hostile_coefficients(3, true, true),
          testing::hostile_coefficients(5, false, false)};
}

void run_page(benchmark::State& bench, const Typed& g) {
  const LandmarkFunctions& table = exact_functions().landmarks;
  landmarks::LandmarkPage page;
  for (auto _ : bench) {
    table.landmark_page(g.n.data(), static_cast<int>(g.n.size()), g.d.data(),
                        static_cast<int>(g.d.size()), ExactClock::now() + std::chrono::seconds(2),
                        page);
    benchmark::DoNotOptimize(page);
  }
  int undecided = 0;
  for (int i = 0; i < page.count; ++i) {
    undecided += page.lines[i].form == landmarks::LineForm::kNotDecided;
  }
  bench.counters["lines"] = page.count;
  bench.counters["undecided"] = undecided;
}

// The page as the key L asks for it in the viewer: the program's landmarks of a G(s) typed
// once, worked out at the first key (with the deadline of a key) and written as lines.
void run_key(benchmark::State& bench, const Typed& g) {
  PolepathState state;
  testing::set_orders(state, g.n.size(), g.d.size());
  for (size_t i = 0; i < g.n.size(); ++i) state.typed_coefficients.cn_exact[i + 1] = g.n[i];
  for (size_t i = 0; i < g.d.size(); ++i) state.typed_coefficients.cd_exact[i + 1] = g.d[i];
  std::size_t lines = 0;
  for (auto _ : bench) {
    LocusLandmarks landmarks(state);
    lines = landmarks.landmark_page().size();
    benchmark::DoNotOptimize(lines);
  }
  bench.counters["lines"] = static_cast<double>(lines);
}

void BM_LandmarkPage(benchmark::State& bench) {
  run_page(bench, workload(static_cast<int>(bench.range(0))));
}

void BM_HostilePage(benchmark::State& bench) {
  run_page(bench, hostile(static_cast<int>(bench.range(0))));
}

void BM_LandmarkKey(benchmark::State& bench) {
  run_key(bench, workload(static_cast<int>(bench.range(0))));
}

void BM_HostileKey(benchmark::State& bench) {
  run_key(bench, hostile(static_cast<int>(bench.range(0))));
}

BENCHMARK(BM_LandmarkPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostilePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LandmarkKey)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostileKey)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace polepath

BENCHMARK_MAIN();
