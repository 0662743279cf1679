// find_roots: the search's result kept bit for bit where it is certified, computed again in
// double precision where it is not; and the failure line and the overflow that remain.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "polepath/poly_solver.h"
#include "testing/reference_roots.h"
#include "polepath/root_certificate.h"
#include "polepath/root_finder.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using testing::Complex;
using testing::from_roots;

PolepathState with_char_poly(const std::vector<float>& ascending) {
  PolepathState state;
  state.n = static_cast<int>(ascending.size()) - 1;
  for (size_t i = 0; i < ascending.size(); ++i) state.CharPoly[i + 1] = ascending[i];
  return state;
}

// (s + 1)(s + 2)...(s + 10) + 100: every coefficient is an integer below 2^24.
std::vector<float> ten_roots_plus_100() {
  std::vector<float> p = from_roots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  p[0] += 100;
  return p;
}

// D(s) + K*N(s) of the benchmark locus W3: N = 1, D = (s + 0.5)(s + 1)...(s + 7).
std::vector<float> w3_at(float K) {
  std::vector<double> roots;
  for (int i = 1; i <= 14; ++i) roots.push_back(0.5 * i);
  std::vector<float> p = from_roots(roots);
  p[0] = p[0] + K;
  return p;
}

// find_roots on the state's CharPoly; the transcript. Fails the test when it ends the program.
std::string find(PolepathState& state) {
  ScriptedConsole sc("");
  EXPECT_EQ(sc.run([&](console::Console& c) { find_roots(state, c); }), 0);
  return sc.transcript();
}

uint32_t bits(float v) {
  return std::bit_cast<uint32_t>(v);
}

struct Case {
  std::string name;
  std::vector<float> ascending;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

TEST(RootCertificate, RadiiWithinTheirBoundAndDisksApart) {
  struct Stored {
    std::string name;
    std::vector<float> ascending;
    std::vector<std::array<float, 2>> roots;
    bool failed;
    bool certified;
  };
  const std::vector<Stored> cases = {
      // s - 1: the radius is the distance itself, against 1E-03.
      {"WithinTheBound", {-1, 1}, {{1.0009f, 0}}, false, true},
      {"BeyondTheBound", {-1, 1}, {{1.0011f, 0}}, false, false},
      // s - 1000: against 1E-03 * |r|.
      {"WithinTheRelativeBound", {-1000, 1}, {{1000.9f, 0}}, false, true},
      {"BeyondTheRelativeBound", {-1000, 1}, {{1001.1f, 0}}, false, false},
      {"SearchFailed", {-1, 1}, {{1, 0}}, true, false},
      {"FewerRootsThanTheDegree", {2, 3, 1}, {{-1, 0}}, false, false},
      {"LeadingCoefficientZero", {-1, 1, 0}, {{1, 0}, {5, 0}}, false, false},
      // s^2 - 1E-08 with +-1E-04i stored: each radius 2E-04, within the bound, but the disks
      // meet, so they need not hold a root each.
      {"DisksMeet", {-1e-8f, 0, 1}, {{0, 1e-4f}, {0, -1e-4f}}, false, false},
      {"DisksApart", {-1e-8f, 0, 1}, {{1.01e-4f, 0}, {-1.01e-4f, 0}}, false, true},
  };
  for (const Stored& c : cases) {
    PolepathState state = with_char_poly(c.ascending);
    state.roots_found = static_cast<int>(c.roots.size());
    for (int i = 1; i <= state.roots_found; ++i) {
      state.RootRe[i] = c.roots[i - 1][0];
      state.RootIm[i] = c.roots[i - 1][1];
    }
    state.search_failed = c.failed;
    EXPECT_EQ(roots_certified(state), c.certified) << c.name;
  }
}

class KeptBitForBit : public ::testing::TestWithParam<Case> {};

TEST_P(KeptBitForBit, WhenTheSearchIsCertified) {
  PolepathState state = with_char_poly(GetParam().ascending);
  search_roots(state);
  const auto re = state.RootRe;
  const auto im = state.RootIm;
  const int found = state.roots_found;

  EXPECT_EQ(find(state), "");
  EXPECT_EQ(state.root_source, RootSource::kSearch);
  ASSERT_EQ(state.roots_found, found);
  for (size_t i = 0; i < re.size(); ++i) {
    EXPECT_EQ(bits(state.RootRe[i]), bits(re[i])) << "RootRe " << i;
    EXPECT_EQ(bits(state.RootIm[i]), bits(im[i])) << "RootIm " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CertifiedRoots, KeptBitForBit,
    ::testing::Values(
        // The typical road, 1/(s(s + 1)(s + 2)), at K = 0 (the zero root first), 1 and 5.
        Case{"TypicalGainZero", {0, 2, 3, 1}}, Case{"TypicalGainOne", {1, 2, 3, 1}},
        Case{"TypicalGainFive", {5, 2, 3, 1}},
        // s^2 + s + 1: the pair as found, then its conjugate.
        Case{"PairOfUnitQuadratic", {1, 1, 1}},
        // -1 +- 0.00099i, just above the real threshold, stays a pair.
        Case{"NarrowPairAboveTheRealThreshold", {1.000001f, 2, 1}},
        // n = 1.
        Case{"Linear", {1, 3}},
        // Real roots each ending with a tiny imaginary part below the threshold.
        Case{"FiveRealRoots", {12, 49, 67.5f, 40, 10.5f, 1}}),
    [](const auto& info) { return info.param.name; });

struct ReplacedCase {
  std::string name;
  std::vector<float> ascending;
  std::vector<Complex> truth;  // empty: the reference roots of the polynomial
  long double tolerance;       // relative to max(1, |true root|)
};

void PrintTo(const ReplacedCase& c, std::ostream* os) {
  *os << c.name;
}

// Real roots first (imaginary part exactly 0), then pairs of exact conjugates with the
// positive imaginary part first, each group in ascending real part.
void expect_stored_in_order(const PolepathState& state) {
  int i = 1;
  for (; i <= state.roots_found && state.RootIm[i] == 0; ++i) {
    EXPECT_FALSE(std::signbit(state.RootIm[i])) << "root " << i;
    if (i > 1) {
      EXPECT_LE(state.RootRe[i - 1], state.RootRe[i]) << "root " << i;
    }
  }
  const int first_pair = i;
  for (; i <= state.roots_found; i += 2) {
    ASSERT_LT(i, state.roots_found) << "a pair without its conjugate at " << i;
    EXPECT_GT(state.RootIm[i], 0) << "root " << i;
    EXPECT_EQ(state.RootIm[i + 1], -state.RootIm[i]) << "root " << i;
    EXPECT_EQ(state.RootRe[i + 1], state.RootRe[i]) << "root " << i;
    if (i > first_pair) {
      EXPECT_LE(state.RootRe[i - 2], state.RootRe[i]) << "root " << i;
    }
  }
}

class Replaced : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(Replaced, ByTheTrueRootsWhenTheSearchIsNotCertified) {
  const ReplacedCase& c = GetParam();
  std::vector<Complex> truth = c.truth;
  if (truth.empty()) {
    truth = testing::reference_roots(c.ascending);
    ASSERT_FALSE(truth.empty()) << "no reference roots";
  }
  PolepathState state = with_char_poly(c.ascending);
  EXPECT_EQ(find(state), "");
  EXPECT_EQ(state.root_source, RootSource::kRecomputed);
  ASSERT_EQ(state.roots_found, static_cast<int>(truth.size()));
  expect_stored_in_order(state);
  // Each stored root near a true root of its own.
  for (int i = 1; i <= state.roots_found; ++i) {
    size_t nearest = 0;
    for (size_t t = 1; t < truth.size(); ++t) {
      if (testing::relative_miss(state.RootRe[i], state.RootIm[i], {truth[t]}) <
          testing::relative_miss(state.RootRe[i], state.RootIm[i], {truth[nearest]})) {
        nearest = t;
      }
    }
    EXPECT_LE(testing::relative_miss(state.RootRe[i], state.RootIm[i], {truth[nearest]}),
              c.tolerance)
        << "root " << i << ": " << state.RootRe[i] << " " << state.RootIm[i];
    truth.erase(truth.begin() + static_cast<long>(nearest));
  }
}

INSTANTIATE_TEST_SUITE_P(
    CertifiedRoots, Replaced,
    ::testing::Values(
        // Three roots near -5 and two near -10 from the search; -5.96, -7.02, -7.99 missing.
        ReplacedCase{"TenRootsPlus100", ten_roots_plus_100(), {}, 1e-4L},
        // s^2 + s + 70000: the search cannot resolve a step of 1E-05 near |s| = 264.
        ReplacedCase{"LargePair", {70000, 1, 1}, {}, 1e-6L},
        // (s + 1)^6: a six-fold root, known to about the sixth root of the precision.
        ReplacedCase{"SixfoldRoot", {1, 6, 15, 20, 15, 6, 1}, std::vector<Complex>(6, -1), 1e-2L},
        ReplacedCase{"W3AtZero", w3_at(0), {}, 1e-3L},
        ReplacedCase{"W3AtThousand", w3_at(1000), {}, 1e-3L},
        // The search fails at the third of five roots: the three leading coefficients are
        // zero, so the roots at infinity are not listed.
        ReplacedCase{"FailureAtTheThirdOfFive", {2, 3, 1, 0, 0, 0}, {-1, -2}, 0},
        // (s + 1)(s + 2) - (s^2 - 1) at K = 1: a zero leading coefficient.
        ReplacedCase{"ZeroLeadingCoefficient", {3, 3, 0}, {-1}, 0},
        // Repeated roots make two disks meet: never certified.
        ReplacedCase{"DoubleRoot", {1, 2, 1}, {-1, -1}, 0},
        ReplacedCase{"RepeatedZeroRoots", {0, 0, 1, 1}, {0, 0, -1}, 0}),
    [](const auto& info) { return info.param.name; });

TEST(CertifiedRoots, ZeroConstantTermsAreExactRootsNotSolved) {
  // s^3 (s + 2)(s + 3) with a zero leading coefficient: the triple zero root would come out of
  // a solver as a cluster about 1E-05 wide.
  PolepathState state = with_char_poly({0, 0, 0, 6, 5, 1, 0});
  find(state);
  ASSERT_EQ(state.root_source, RootSource::kRecomputed);
  ASSERT_EQ(state.roots_found, 5);
  const std::array<float, 5> expected = {-3, -2, 0, 0, 0};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(state.RootRe[i], expected[i - 1]) << "root " << i;
    EXPECT_EQ(bits(state.RootIm[i]), 0u) << "root " << i;
  }
}

TEST(CertifiedRoots, TheFailureLineOnlyWhenNoFiniteRootsCanBeHad) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      {"IdenticallyZero", {0, 0, 0}},     // every s is a root
      {"NonZeroConstant", {3, 0, 0}},     // no root at all
      {"BeyondTheFloatRange", {inf, 1}},  // D(s) + K*N(s) could not be held
  };
  for (const Case& c : cases) {
    PolepathState state = with_char_poly(c.ascending);
    EXPECT_EQ(find(state), "NO SOLUTION AFTER 500 ITERATIONS\n") << c.name;
    EXPECT_EQ(state.roots_found, 0) << c.name;
    EXPECT_EQ(state.root_source, RootSource::kNone) << c.name;
  }
}

TEST(CertifiedRoots, ARootBeyondTheFloatRangeIsAFatalOverflow) {
  PolepathState state = with_char_poly({-3e38f, 1e-3f});  // the root is 3E+41
  ScriptedConsole sc("\n");
  EXPECT_EQ(sc.run([&](console::Console& c) { find_roots(state, c); }), 1);
  EXPECT_NE(sc.transcript().find("Overflow"), std::string::npos);
}

TEST(PolySolver, SolvesOrReportsWithoutEndingTheProgram) {
  const PolySolver solver(3);
  std::array<double, 8> roots{};
  const std::array<double, 5> linear = {2, 3};
  ASSERT_TRUE(solver.solve(linear.data(), 1, roots.data()));
  EXPECT_DOUBLE_EQ(roots[0], -2.0 / 3);
  EXPECT_EQ(roots[1], 0);
  // A zero leading coefficient is an error of the library: it comes back as false.
  const std::array<double, 5> leading_zero = {1, 2, 0};
  EXPECT_FALSE(solver.solve(leading_zero.data(), 2, roots.data()));
  const std::array<double, 5> quartic = {1, 0, 0, 0, 1};
  EXPECT_FALSE(solver.solve(quartic.data(), 4, roots.data()));  // above its degrees
  EXPECT_FALSE(solver.solve(linear.data(), 0, roots.data()));
}

}  // namespace
}  // namespace polepath
