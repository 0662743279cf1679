// The certificates the sweep's lanes decide, on the typed polynomials they form, held to
// roots_certified on form_typed_polynomial's, gain by gain, on every instruction set.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/lanes/sweep_searches.h"
#include "polepath/truth/root_certificate.h"
#include "testing/every_instruction_set.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

struct TypedSweep {
  std::string name;
  PolepathState state;
  std::vector<float> gains;
};

std::vector<float> gains_of(float initial, float final) {
  GainTable gains;
  const int count = sweep_gain_list(initial, final, (final - initial) / 100, gains);
  return {gains.begin(), gains.begin() + count};
}

TypedSweep workload_sweep(const std::string& name, const testing::Workload& w) {
  return {name, testing::with_transfer_function(w.cn, w.cd), gains_of(w.initial, w.final)};
}

struct Decided {
  int certificates = 0;  // gains whose certificate the lanes decided
  int certified = 0;     // of them the gains other than K = 0 certified
  int left = 0;          // gains left undecided though the search found no root exactly 0
};

bool has_zero_root(const SearchResult& found) {
  for (int i = 1; i <= found.stored; ++i) {
    if (found.re[i] == 0 && found.im[i] == 0) return true;
  }
  return false;
}

// Each gain searched in lanes as a sweep takes them, and its certificate against the
// one-by-one one.
Decided expect_lanes_decide_as_one_by_one(TypedSweep& c, const LaneKernel& kernel) {
  SCOPED_TRACE(c.name);
  PolepathState& state = c.state;
  GainTable gains;
  const int count = static_cast<int>(c.gains.size());
  for (int g = 0; g < count; ++g) gains[g] = c.gains[g];
  SweepSearches searches(kernel);
  searches.begin(state.CN, state.CD, state.n, gains, count,
                 typed_terms(state.typed_coefficients, state.n));
  Decided decided;
  for (int g = 0; g < count; ++g) {
    SCOPED_TRACE("K = " + std::to_string(gains[g]));
    const SearchResult& found = searches.search(g, kShownPoints);
    build_char_poly(state, gains[g]);
    const LaneCertificate lanes = searches.certificate();
    if (lanes != LaneCertificate::kUndecided) {
      EXPECT_EQ(lanes == LaneCertificate::kCertified, roots_certified(state.typed_poly, found));
      decided.certificates++;
      if (lanes == LaneCertificate::kCertified && gains[g] != 0) decided.certified++;
    } else if (!has_zero_root(found)) {
      decided.left++;
    }
  }
  return decided;
}

TEST(LaneCertificate, TheLociAreDecidedAsOneByOne) {
  std::vector<TypedSweep> sweeps = {
      workload_sweep("TypicalCubic", testing::w1()),
      workload_sweep("EightFactors", testing::w2()),
      workload_sweep("FourteenFactors", testing::w3()),
      workload_sweep("StuckOnAPoint", testing::stuck_on_a_point()),
      // N(s) above D(s): the leading coefficient is 0 at K = 0.
      {"LeadingZeroAtZeroGain", testing::with_transfer_function({1, 0, 0, 1}, {2, 3, 1}),
       gains_of(0, 1)},
      // Roots exactly 0 at every gain: K s^2 + s^2 (s + 1).
      {"ZeroRoots", testing::with_transfer_function({0, 0, 1}, {0, 0, 1, 1}), gains_of(-1, 1)},
  };
  testing::on_every_instruction_set([&](const LaneKernel& kernel) {
    for (TypedSweep& c : sweeps) {
      const Decided decided = expect_lanes_decide_as_one_by_one(c, kernel);
      // Typed as whole numbers: every typed polynomial is formed in lanes, so that only a root
      // exactly 0 leaves a gain to the one-by-one certificate, and every gain of the typical
      // road but K = 0 (its root 0) is decided there.
      EXPECT_EQ(decided.left, 0) << c.name;
      if (c.name == "TypicalCubic") {
        EXPECT_EQ(decided.certificates, 99);
      }
    }
  });
}

// Typed decimals: 0.1 has no double, so D + K*N is formed one gain at a time where N is not 0
// (and at K = 0 in lanes), while where N is 0 the decimals of D go into the lanes as they are.
TEST(LaneCertificate, TypedDecimalsAreDecidedAsOneByOne) {
  std::vector<TypedSweep> sweeps;
  sweeps.push_back({"DecimalD",
                    testing::typed_state({"0", "0", "0", "1"}, {"0.1", "2.7", "3.3", "1"}, "0"),
                    gains_of(0, 10)});
  sweeps.push_back({"DecimalN",
                    testing::typed_state({"1.25", "0.1"}, {"0.1", "2.7", "3.3", "1"}, "0"),
                    gains_of(0, 10)});
  sweeps.push_back({"TinyAndHuge", testing::typed_state({"3", "1e-40"}, {"1e30", "2", "1"}, "0"),
                    gains_of(-5, 5)});
  testing::on_every_instruction_set([&](const LaneKernel& kernel) {
    for (TypedSweep& c : sweeps) {
      const Decided decided = expect_lanes_decide_as_one_by_one(c, kernel);
      if (c.name == "DecimalD") {
        EXPECT_EQ(decided.left, 0);  // every typed polynomial formed in lanes
        EXPECT_GT(decided.certificates, 90);
      }
      if (c.name == "DecimalN") {
        EXPECT_EQ(decided.certified, 0);  // formed in lanes at K = 0 alone
      }
    }
  });
}

// Degrees 1 to 14, from roots or from coefficients of any size (zeros among them), typed as
// whole numbers, as the exact values of floats or as decimals, gains of either sign from
// 1E-06 to 1E+06.
TEST(LaneCertificate, RandomPolynomialsAreDecidedAsOneByOne) {
  std::mt19937 rng(27);
  const auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  const auto coefficient = [&] {
    if (rng() % 8 == 0) return std::string("0");
    const double v = (rng() % 2 ? 1 : -1) * std::pow(10.0, uniform(-3, 3));
    char text[80];
    switch (rng() % 3) {
      case 0:  // a decimal without a double
        std::snprintf(text, sizeof text, "%.3g", v);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%.0f", v);
        break;
      default:  // the exact value of a float
        std::snprintf(text, sizeof text, "%.60g", static_cast<double>(static_cast<float>(v)));
    }
    return std::string(text);
  };
  std::vector<TypedSweep> sweeps;
  for (int c = 0; c < 40; ++c) {
    const int n = 1 + c % 14;
    std::vector<std::string> cd, cn;
    if (c % 2 == 0) {
      std::vector<double> roots;
      for (int i = 0; i < n; ++i) roots.push_back(uniform(-0.5, 10));
      for (float v : testing::from_roots(roots)) {
        char text[80];
        std::snprintf(text, sizeof text, "%.60g", static_cast<double>(v));
        cd.push_back(text);
      }
    } else {
      for (int i = 0; i <= n; ++i) cd.push_back(coefficient());
      if (cd.back() == "0") cd.back() = "1";
    }
    const int order_n = static_cast<int>(rng() % (n + 1));
    for (int i = 0; i <= order_n; ++i) cn.push_back(coefficient());
    if (cn.back() == "0") cn.back() = "1";
    std::vector<float> gains = {0};
    for (int k = 0; k < 15; ++k) {
      gains.push_back(static_cast<float>((k % 2 ? 1 : -1) * std::pow(10.0, uniform(-6, 6))));
    }
    sweeps.push_back({"Random" + std::to_string(c), testing::typed_state(cn, cd, "0"), gains});
  }
  testing::on_every_instruction_set([&](const LaneKernel& kernel) {
    int certificates = 0;
    for (TypedSweep& c : sweeps) {
      certificates += expect_lanes_decide_as_one_by_one(c, kernel).certificates;
    }
    // Most are decided in lanes, so that the comparison above means something.
    EXPECT_GT(certificates, 150);
  });
}

}  // namespace
}  // namespace polepath
