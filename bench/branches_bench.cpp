// The locus's branches as the plot's pixels (polepath/branches/branch_pixels.h): one drawing of
// the whole plot area, as the key B and each zoom step ask it. BM_Branches/0 to /2 are the
// workloads W1 to W3 (W3 of degree 14) in the window of their sweep's points, /3 to /5 the same
// two zoom steps in, centred on a branch; BM_HostileBranches/0 a cluster of fourteen poles,
// (s + 1)^14 expanded; /1 coefficients alternately near 1E-12 and 1E+12 with a gain range of
// +-1E+20; /2 W3 twenty zoom steps in, narrower than the floats' spacing; /3 seven fixed roots (N a
// factor of D). A whole number is typed exactly, any other coefficient within half an ulp of its
// double. "set" counts the pixels set, "work" the drawing's Taylor shifts and evaluations and
// its re-centrings in double-double.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "polepath/branches/branch_pixels.h"
#include "testing/plot_mappings.h"
#include "testing/reference_roots.h"
#include "testing/test_polynomials.h"

namespace polepath::branches {
namespace {

struct Drawing {
  std::vector<TypedBall> n, d;
  double k1 = 0, k2 = 0;
  PlotMapping mapping;
};

// A typed value as a ball: exact where it is a whole number (as the typed integers of the
// cluster and the fixed roots are), else within half an ulp of its double.
std::vector<TypedBall> balls(const std::vector<double>& c) {
  std::vector<TypedBall> b;
  for (double v : c) b.push_back({v, 0, v == std::trunc(v) ? 0 : std::fabs(v) * 0x1p-53});
  return b;
}

// The window of the roots of 101 gains of the range and the origin, as the sweep's first frame.
std::array<float, 4> sweep_window(const std::vector<double>& n, const std::vector<double>& d,
                                  double k1, double k2) {
  std::array<float, 4> w{0, 0, 0, 0};
  for (int i = 0; i <= 100; ++i) {
    const long double K = k1 + (k2 - k1) * i / 100.0L;
    std::vector<long double> c(std::max(n.size(), d.size()), 0.0L);
    for (size_t j = 0; j < d.size(); ++j) c[j] += d[j];
    for (size_t j = 0; j < n.size(); ++j) c[j] += K * n[j];
    while (c.size() > 1 && c.back() == 0) c.pop_back();
    for (const auto& r : testing::long_double_roots(c)) {
      w[0] = std::min(w[0], static_cast<float>(r.real()));
      w[1] = std::max(w[1], static_cast<float>(r.real()));
      w[2] = std::min(w[2], static_cast<float>(r.imag()));
      w[3] = std::max(w[3], static_cast<float>(r.imag()));
    }
  }
  return w;
}

Drawing drawing(const std::vector<double>& n, const std::vector<double>& d, double k1, double k2,
                int steps, float x, float y) {
  const std::array<float, 4> w = sweep_window(n, d, k1, k2);
  const PlotMapping m = steps == 0 ? testing::viewer_mapping(w[0], w[1], w[2], w[3])
                                   : testing::zoomed_mapping(w[0], w[1], w[2], w[3], steps, x, y);
  return {balls(n), balls(d), k1, k2, m};
}

std::vector<double> doubles(const std::vector<float>& v) {
  return {v.begin(), v.end()};
}

Drawing workload(int which, int steps) {
  const testing::Workload w = testing::workload(which);
  static constexpr float kCentre[3][2] = {{-0.4226f, 0}, {-3.1f, 1.0f}, {-2.0f, 0}};
  return drawing(doubles(w.cn), doubles(w.cd), w.initial, w.final, steps, kCentre[which][0],
                 kCentre[which][1]);
}

Drawing hostile(int which) {
  switch (which) {
    case 0:
      return drawing({1}, testing::product_of_roots(std::vector<double>(14, 1.0)), 0, 1e-6, 0, 0,
                     0);
    case 1: {
      std::vector<double> d;
      for (int i = 0; i <= 14; ++i) d.push_back((i % 2 ? 1e12 : 1e-12) * (1 + i / 7.0));
      return drawing({1e-12, 3, 1e12}, d, -1e20, 1e20, 0, 0, 0);
    }
    case 2:
      return workload(2, 20);
    default: {
      const std::vector<double> n = testing::product_of_roots({1, 2, 3, 4, 5, 6, 7});
      return drawing(n, testing::product_of_roots({0.5, 1, 2, 3, 4, 5, 6, 7}), 0, 100, 0, 0, 0);
    }
  }
}

void run(benchmark::State& state, const Drawing& g) {
  static BranchPixels branches;
  static PixelBitmap out;
  const LocusRange locus{g.n, g.d, {g.k1, 0}, {g.k2, 0}};
  for (auto _ : state) {
    branches.draw(locus, g.mapping, out);
    benchmark::ClobberMemory();
  }
  int set = 0;
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x) set += out.test(x, y);
  }
  state.counters["set"] = set;
  state.counters["work"] = static_cast<double>(branches.work());
}

void BM_Branches(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  run(state, workload(which % 3, which < 3 ? 0 : 2));
}
BENCHMARK(BM_Branches)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_HostileBranches(benchmark::State& state) {
  run(state, hostile(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_HostileBranches)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace polepath::branches

BENCHMARK_MAIN();
