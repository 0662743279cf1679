// The true roots' methods on the centres of their disks in a sweep's double lanes (the Newton
// methods and the radii) held to checked_roots's own, centre by centre and bit for bit, on
// every instruction set; and the roots they lead to.
#include "polepath/dialogue/lane_centre_methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/sweep_searches.h"
#include "polepath/truth/recomputed_roots.h"
#include "testing/every_instruction_set.h"
#include "testing/polepath_states.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

// A double's bits; any NaN as one, since what the proof decides never depends on a NaN's
// sign or payload (and the compiler may turn a + (-b) into a - b, which differ only there).
std::uint64_t bits(double v) {
  return std::isnan(v) ? 0x7ff8000000000000 : std::bit_cast<std::uint64_t>(v);
}

// A polynomial (coefficient of s^k in c[k], k = 0 to d) and centres to start from.
struct CentreCase {
  std::string name;
  std::vector<TypedValue> c;
  std::vector<Centre> z;
};

std::vector<TypedValue> doubles(const std::vector<double>& c) {
  std::vector<TypedValue> out;
  for (double v : c) out.push_back(value_of_double(v));
  return out;
}

// The polynomial with these roots (a pair for each root above the axis), its coefficients
// carried in double-double, so that lo is not 0.
std::vector<TypedValue> from_roots(const std::vector<std::complex<double>>& roots) {
  std::vector<std::complex<long double>> p = {1};
  const auto times = [&](std::complex<long double> r) {
    p.push_back(0);
    for (size_t k = p.size() - 1; k > 0; --k) p[k] = p[k - 1] - r * p[k];
    p[0] = -r * p[0];
  };
  for (const auto& r : roots) {
    times({r.real(), r.imag()});
    if (r.imag() != 0) times({r.real(), -r.imag()});
  }
  std::vector<TypedValue> c;
  for (const auto& v : p) {
    const double hi = static_cast<double>(v.real());
    c.push_back({hi, static_cast<double>(v.real() - hi), 0, hi == 0});
  }
  return c;
}

// The centres of the disks as checked_roots forms them: the real roots, then the ones above
// the axis, each moved by `shift` of its size.
std::vector<Centre> centres_near(const std::vector<std::complex<double>>& roots, double shift) {
  std::vector<Centre> z;
  for (const auto& r : roots) {
    const double size = std::abs(r);
    z.push_back({r.real() + shift * size, r.imag() == 0 ? 0 : r.imag() - shift * size});
  }
  return z;
}

std::vector<CentreCase> centre_cases() {
  std::vector<CentreCase> cases;
  // Eight and fourteen factors (the workloads' D(s)), from near and from far.
  std::vector<std::complex<double>> eight, fourteen;
  for (int i = 1; i <= 8; ++i) eight.push_back(-i);
  for (int i = 1; i <= 14; ++i) fourteen.push_back(-0.5 * i);
  for (double shift : {1e-7, 1e-3, 0.2}) {
    cases.push_back(
        {"Eight" + std::to_string(shift), from_roots(eight), centres_near(eight, shift)});
    cases.push_back(
        {"Fourteen" + std::to_string(shift), from_roots(fourteen), centres_near(fourteen, shift)});
  }
  // Pairs and reals together, a centre exactly on its root, the degree 20 in three groups.
  const std::vector<std::complex<double>> mixed = {{-1, 2},    {-3, 0}, {0.5, 7}, {-0.25, 0},
                                                   {-2, 1e-3}, {4, 0},  {-5, 5}};
  cases.push_back({"Mixed", from_roots(mixed), centres_near(mixed, 1e-9)});
  cases.push_back({"OnTheRoots", from_roots(mixed), centres_near(mixed, 0)});
  std::vector<std::complex<double>> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(-1 - 0.3 * i);
  cases.push_back({"Twenty", from_roots(twenty), centres_near(twenty, 1e-5)});
  // Where no step can be taken: a vanishing derivative (s^2 + 1 at 0, a double root), values
  // beyond the double range, a coefficient of 0.
  cases.push_back({"VanishingDerivative", doubles({1, 0, 1}), {{0, 0}, {0, 1}}});
  cases.push_back({"DoubleRoot", doubles({1, 2, 1}), {{-1, 0}, {-1 + 1e-9, 0}}});
  cases.push_back({"Huge", doubles({1e300, 1e300, 1e300}), {{1e200, 0}, {-1e10, 1e10}}});
  cases.push_back({"Tiny", doubles({1e-300, 0, 1}), {{1e-160, 0}, {0, 1e-150}}});
  // Random polynomials of degrees 1 to 20, centres near their roots and not near them.
  std::mt19937 rng(35);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  for (int c = 0; c < 30; ++c) {
    std::vector<std::complex<double>> roots;
    const int d = 1 + c % 20;
    for (int degree = 0; degree < d;) {
      const bool pair = degree + 2 <= d && rng() % 2 == 0;
      const double size = std::pow(10.0, uniform(-3, 3));
      roots.push_back({uniform(-size, size), pair ? uniform(0, size) : 0});
      degree += pair ? 2 : 1;
    }
    cases.push_back({"Random" + std::to_string(c), from_roots(roots),
                     centres_near(roots, std::pow(10.0, uniform(-12, 0)))});
  }
  return cases;
}

void expect_same_centres(const std::vector<Centre>& got, const std::vector<Centre>& want) {
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(bits(got[i].x), bits(want[i].x)) << "centre " << i;
    EXPECT_EQ(bits(got[i].y), bits(want[i].y)) << "centre " << i;
  }
}

TEST(LaneCentreMethods, PolishRefineAndRadiiOfEveryCentreAreThoseAlone) {
  const std::vector<CentreCase> cases = centre_cases();
  const CentreMethods& alone = one_by_one_methods();
  testing::on_every_instruction_set([&](const LaneKernel& kernel) {
    LaneCentres tables;
    const LaneCentreMethods lanes(kernel, tables);
    for (const CentreCase& c : cases) {
      SCOPED_TRACE(c.name);
      const int d = static_cast<int>(c.c.size()) - 1;
      const int count = static_cast<int>(c.z.size());
      std::vector<Centre> want = c.z, got = c.z;
      std::vector<double> want_step(count), got_step(count);
      alone.polish(c.c.data(), d, want.data(), want_step.data(), count);
      lanes.polish(c.c.data(), d, got.data(), got_step.data(), count);
      expect_same_centres(got, want);
      for (int i = 0; i < count; ++i) EXPECT_EQ(bits(got_step[i]), bits(want_step[i])) << i;

      // Refined from the polished centres, and again from where that ended, as the proof does.
      for (double tolerance : {0x1p-40, 0x1p-50, 0.0}) {
        SCOPED_TRACE(tolerance);
        std::vector<CentreValue> want_value(count), got_value(count);
        alone.refine(c.c.data(), d, tolerance, want.data(), want_value.data(), count);
        lanes.refine(c.c.data(), d, tolerance, got.data(), got_value.data(), count);
        expect_same_centres(got, want);
        for (int i = 0; i < count; ++i) {
          const CentreValue& g = got_value[i];
          const CentreValue& w = want_value[i];
          EXPECT_EQ(bits(g.re.hi), bits(w.re.hi)) << i;
          EXPECT_EQ(bits(g.re.lo), bits(w.re.lo)) << i;
          EXPECT_EQ(bits(g.im.hi), bits(w.im.hi)) << i;
          EXPECT_EQ(bits(g.im.lo), bits(w.im.lo)) << i;
          EXPECT_EQ(bits(g.dre), bits(w.dre)) << i;
          EXPECT_EQ(bits(g.dim), bits(w.dim)) << i;
        }
        // The radii of d disks, as the proof forms them: the centres with the conjugates of
        // those above the axis, which take their values (others to make up d).
        std::vector<Centre> disks = want;
        std::vector<CentreValue> values = want_value;
        for (int i = 0; i < count; ++i) {
          if (want[i].y > 0) {
            disks.push_back({want[i].x, -want[i].y});
            values.push_back(want_value[i]);
          }
        }
        for (int i = 0; static_cast<int>(disks.size()) < d; ++i) {
          disks.push_back({1.0 + i, 0.5});
          values.push_back(want_value[0]);
        }
        std::vector<double> want_radius(d), got_radius(d);
        alone.radii(c.c.data(), d, disks.data(), values.data(), want_radius.data());
        lanes.radii(c.c.data(), d, disks.data(), values.data(), got_radius.data());
        for (int i = 0; i < d; ++i) EXPECT_EQ(bits(got_radius[i]), bits(want_radius[i])) << i;
      }
    }
  });
}

const PolySolver& solver() {
  static const PolySolver solver{kMaxOrder};
  return solver;
}

// Each gain of a sweep, certified or not: the true roots with the methods on the centres in
// lanes against those with checked_roots's own, from the same estimates (the search's roots,
// then the roots listed last), and how many came without GSL's solve or the exact module, by
// the estimates alone.
int expect_recomputed_as_alone(PolepathState& state, const std::vector<float>& gains,
                               const LaneKernel& kernel) {
  LaneCentres tables;
  const LaneCentreMethods lanes(kernel, tables);
  const PolySolver no_solver(0);  // fails every solve
  int by_estimates = 0;
  for (float K : gains) {
    SCOPED_TRACE("K = " + std::to_string(K));
    build_char_poly(state, K);
    const SearchResult found = search_roots(state.n, state.CharPoly);
    const std::array<RootEstimates, 2> estimates = root_estimates(state, found);
    const RecomputedRoots want =
        recompute_roots(state.typed_coefficients, state.typed_poly, solver(), estimates);
    const RecomputedRoots got =
        recompute_roots(state.typed_coefficients, state.typed_poly, solver(), estimates, lanes);
    EXPECT_EQ(got.outcome, want.outcome);
    EXPECT_EQ(got.count, want.count);
    for (int i = 1; i <= std::min(got.count, want.count); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got.re[i]), std::bit_cast<std::uint32_t>(want.re[i]));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got.im[i]), std::bit_cast<std::uint32_t>(want.im[i]));
    }
    RoundedRoots roots;
    const auto& c = state.typed_poly.c;
    if (state.n > 0 && !c[1].zero && !c[state.n + 1].zero &&
        checked_roots(no_solver, &c[1], state.n, roots, estimates, lanes)) {
      by_estimates++;
    }
    // The roots listed, for the next gain's estimates.
    for (int i = 1; i <= want.count; ++i) {
      state.RootRe[i] = want.re[i];
      state.RootIm[i] = want.im[i];
    }
    state.roots_found = want.count;
  }
  return by_estimates;
}

std::vector<float> gains_of(const testing::Workload& w, int count) {
  GainTable gains;
  const int all = sweep_gain_list(w.initial, w.final, (w.final - w.initial) / 100, gains);
  return {gains.begin(), gains.begin() + std::min(all, count)};
}

TEST(LaneCentreMethods, TheTrueRootsOfEachGainAreThoseWithoutLanes) {
  struct Sweep {
    std::string name;
    PolepathState state;
    std::vector<float> gains;
    int by_estimates;  // at least so many gains proven from the estimates alone
  };
  std::vector<Sweep> sweeps = {
      {"EightFactors", testing::with_transfer_function(testing::w2().cn, testing::w2().cd),
       gains_of(testing::w2(), 40), 35},
      {"FourteenFactors", testing::with_transfer_function(testing::w3().cn, testing::w3().cd),
       gains_of(testing::w3(), 25), 20},
      // Typed decimals: coefficients with a lo part and an error bound.
      {"Decimals", testing::typed_state({"1.25", "0.1"}, {"0.1", "2.7", "3.3", "1.7", "1"}, "0"),
       gains_of({{}, {}, -3, 20}, 101), 90},
  };
  testing::on_every_instruction_set([&](const LaneKernel& kernel) {
    for (Sweep& s : sweeps) {
      SCOPED_TRACE(s.name);
      PolepathState state = s.state;
      EXPECT_GE(expect_recomputed_as_alone(state, s.gains, kernel), s.by_estimates);
    }
  });
}

}  // namespace
}  // namespace polepath
