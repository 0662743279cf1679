// find_roots: the search's result kept bit for bit where it is certified, computed again in
// double precision where it is not; and the failure line and the overflow that remain.
#include "polepath/dialogue/root_finder.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/typed_input.h"
#include "polepath/search/root_search.h"
#include "testing/polepath_states.h"
#include "testing/reference_roots.h"
#include "testing/scripted_console.h"
#include "testing/test_polynomials.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using testing::Complex;
using testing::from_roots;
using testing::typed_state;
using testing::with_char_poly;

const PolySolver& solver() {
  static const PolySolver solver{kMaxOrder};
  return solver;
}

// (s + 1)(s + 2)...(s + 10) + 100: every coefficient is an integer below 2^24.
std::vector<float> ten_roots_plus_100() {
  std::vector<float> p = from_roots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  p[0] += 100;
  return p;
}

// D(s) + K*N(s) of the benchmark locus W3.
std::vector<float> w3_at(float K) {
  return testing::at_gain(testing::w3(), K);
}

// find_roots on the state's CharPoly; the transcript. Fails the test when it ends the program.
std::string find(PolepathState& state) {
  ScriptedConsole sc("");
  EXPECT_EQ(sc.run([&](console::Console& c) { find_roots(state, solver(), c); }), 0);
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

class KeptBitForBit : public ::testing::TestWithParam<Case> {};

TEST_P(KeptBitForBit, WhenTheSearchIsCertified) {
  PolepathState state = with_char_poly(GetParam().ascending);
  const SearchResult found = search_roots(state.n, state.CharPoly);

  EXPECT_EQ(find(state), "");
  EXPECT_EQ(state.root_source, RootSource::kSearch);
  ASSERT_EQ(state.roots_found, found.roots_found);
  for (int i = 1; i <= found.stored; ++i) {
    EXPECT_EQ(bits(state.RootRe[i]), bits(found.re[i])) << "RootRe " << i;
    EXPECT_EQ(bits(state.RootIm[i]), bits(found.im[i])) << "RootIm " << i;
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
        Case{"FiveRealRoots", {12, 49, 67.5f, 40, 10.5f, 1}},
        // Roots exactly 0 are certified by the lowest coefficients, repeated or not.
        Case{"RepeatedZeroRoots", {0, 0, 1, 1}}),
    [](const auto& info) { return info.param.name; });

// The truth of a replaced result, root by root: the real and imaginary parts as long
// doubles, each known to far more than float precision.
struct TrueRoot {
  long double re, im;
};

// Each part the float nearest to the true value; next to a midpoint between two floats either
// neighbour will do.
void expect_nearest(float got, long double truth, const std::string& what) {
  const float nearest = static_cast<float>(truth);
  if (got == nearest) return;
  const long double midpoint = (static_cast<long double>(got) + nearest) / 2;
  EXPECT_LE(std::fabs(truth - midpoint), std::fabs(truth) * 0x1p-40L)
      << what << ": " << got << " for " << static_cast<double>(truth);
}

// Roots exactly 0 first (as the search stores them), then the other real roots (imaginary part
// exactly +0), then the pairs as exact conjugates, the negative imaginary part first; each
// group in ascending real part.
void expect_stored_in_order(const PolepathState& state) {
  int i = 1;
  while (i <= state.roots_found && state.RootRe[i] == 0 && state.RootIm[i] == 0) ++i;
  for (; i <= state.roots_found && state.RootIm[i] == 0 && !std::signbit(state.RootIm[i]); ++i) {
    if (i > 1 && (state.RootRe[i - 1] != 0 || state.RootIm[i - 1] != 0)) {
      EXPECT_LE(state.RootRe[i - 1], state.RootRe[i]) << "root " << i;
    }
  }
  const int first_pair = i;
  for (; i <= state.roots_found; i += 2) {
    ASSERT_LT(i, state.roots_found) << "a pair without its conjugate at " << i;
    EXPECT_TRUE(std::signbit(state.RootIm[i])) << "root " << i;
    EXPECT_EQ(state.RootIm[i + 1], -state.RootIm[i]) << "root " << i;
    EXPECT_EQ(state.RootRe[i + 1], state.RootRe[i]) << "root " << i;
    if (i > first_pair) {
      EXPECT_LE(state.RootRe[i - 2], state.RootRe[i]) << "root " << i;
    }
  }
}

// The entry of `truth` nearest to `got`.
size_t nearest_of(const Complex& got, const std::vector<TrueRoot>& truth) {
  size_t nearest = 0;
  for (size_t t = 1; t < truth.size(); ++t) {
    if (std::abs(got - Complex(truth[t].re, truth[t].im)) <
        std::abs(got - Complex(truth[nearest].re, truth[nearest].im))) {
      nearest = t;
    }
  }
  return nearest;
}

// The stored roots against the truth: as many, in the order above, each the nearest floats of
// a true root of its own (the truth in any order, multiple roots repeated).
void expect_true_roots(const PolepathState& state, std::vector<TrueRoot> truth) {
  ASSERT_EQ(state.roots_found, static_cast<int>(truth.size()));
  expect_stored_in_order(state);
  for (int i = 1; i <= state.roots_found; ++i) {
    const Complex got(state.RootRe[i], state.RootIm[i]);
    const size_t nearest = nearest_of(got, truth);
    const std::string what = "root " + std::to_string(i);
    expect_nearest(state.RootRe[i], truth[nearest].re, what + " re");
    expect_nearest(state.RootIm[i], truth[nearest].im, what + " im");
    truth.erase(truth.begin() + static_cast<long>(nearest));
  }
}

// The reference roots, those with an imaginary part below 1E-08 of their size taken as the
// real roots they are (the polynomials here have no pair so near the axis).
std::vector<TrueRoot> reference_of(const std::vector<float>& ascending) {
  std::vector<TrueRoot> truth;
  for (const Complex& t : testing::reference_roots(ascending)) {
    const bool real = std::fabs(t.imag()) < 1e-8L * std::abs(t);
    truth.push_back({t.real(), real ? 0 : t.imag()});
  }
  return truth;
}

// A result kept from the search: each root within 1E-03 relative of a true root of its own.
void expect_near_true_roots(const PolepathState& state, std::vector<TrueRoot> truth) {
  ASSERT_EQ(state.roots_found, static_cast<int>(truth.size()));
  for (int i = 1; i <= state.roots_found; ++i) {
    const Complex got(state.RootRe[i], state.RootIm[i]);
    const size_t nearest = nearest_of(got, truth);
    const Complex t(truth[nearest].re, truth[nearest].im);
    EXPECT_LE(std::abs(got - t), 1e-3L * std::abs(t)) << "root " << i;
    truth.erase(truth.begin() + static_cast<long>(nearest));
  }
}

struct ReplacedCase {
  std::string name;
  std::vector<float> ascending;
  std::vector<TrueRoot> truth;  // empty: the reference roots of the polynomial
};

void PrintTo(const ReplacedCase& c, std::ostream* os) {
  *os << c.name;
}

class Replaced : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(Replaced, ByTheTrueRootsWhenTheSearchIsNotCertified) {
  const ReplacedCase& c = GetParam();
  const std::vector<TrueRoot> truth = c.truth.empty() ? reference_of(c.ascending) : c.truth;
  ASSERT_FALSE(truth.empty()) << "no reference roots";
  PolepathState state = with_char_poly(c.ascending);
  EXPECT_EQ(find(state), "");
  EXPECT_EQ(state.root_source, RootSource::kRecomputed);
  expect_true_roots(state, truth);
}

INSTANTIATE_TEST_SUITE_P(
    CertifiedRoots, Replaced,
    ::testing::Values(
        // Three roots near -5 and two near -10 from the search; -5.96, -7.02, -7.99 missing.
        ReplacedCase{"TenRootsPlus100", ten_roots_plus_100(), {}},
        // s^2 + s + 70000: the search cannot resolve a step of 1E-05 near |s| = 264.
        ReplacedCase{"LargePair", {70000, 1, 1}, {}},
        // (s + 1)^6: a six-fold root, exactly -1 six times.
        ReplacedCase{"SixfoldRoot", {1, 6, 15, 20, 15, 6, 1}, std::vector<TrueRoot>(6, {-1, 0})},
        ReplacedCase{"W3AtZero", w3_at(0), {}}, ReplacedCase{"W3AtThousand", w3_at(1000), {}},
        // The search fails at the third of five roots: the three leading coefficients are
        // zero, so the roots at infinity are not listed.
        ReplacedCase{"FailureAtTheThirdOfFive", {2, 3, 1, 0, 0, 0}, {{-2, 0}, {-1, 0}}},
        // (s + 1)(s + 2) - (s^2 - 1) at K = 1: a zero leading coefficient.
        ReplacedCase{"ZeroLeadingCoefficient", {3, 3, 0}, {{-1, 0}}},
        // Repeated roots make two disks meet: never certified.
        ReplacedCase{"DoubleRoot", {1, 2, 1}, {{-1, 0}, {-1, 0}}},
        // (s^2 + 1)^2: a repeated pair on the jw-axis.
        ReplacedCase{"RepeatedPairOnTheAxis", {1, 0, 2, 0, 1}, {{0, -1}, {0, 1}, {0, -1}, {0, 1}}}),
    [](const auto& info) { return info.param.name; });

struct TypedCase {
  std::string name;
  std::vector<std::string> cn, cd;
  std::string K;
  std::vector<TrueRoot> truth;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << c.name;
}

class TypedPolynomial : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPolynomial, ListsTheTrueRootsOfThePolynomialAsTyped) {
  const TypedCase& c = GetParam();
  PolepathState state = typed_state(c.cn, c.cd, c.K);
  EXPECT_EQ(find(state), "");
  if (state.root_source == RootSource::kSearch) {
    expect_near_true_roots(state, c.truth);
  } else {
    expect_true_roots(state, c.truth);
  }
}

const long double kSqrt3 = std::sqrt(3.0L);

// The truth of c + s^2 q(s) with q(0) = 2, q'(0) = 1 and c tiny: the pair c/8 +- sqrt(c/2) i
// (to a relative O(sqrt(c))), and the roots of q, which c moves by a relative O(c).
std::vector<TrueRoot> tiny_pair_and_roots_of(long double c, const std::vector<float>& q) {
  std::vector<TrueRoot> truth = reference_of(q);
  truth.push_back({c / 8, -std::sqrt(c / 2)});
  truth.push_back({c / 8, std::sqrt(c / 2)});
  return truth;
}

INSTANTIATE_TEST_SUITE_P(
    CertifiedRoots, TypedPolynomial,
    ::testing::Values(
        // Small roots, kept today by an absolute bound: 1/s^2 at K = 1E-10 is +-1E-05i.
        TypedCase{"OneOverSSquaredAtATinyGain",
                  {"1"},
                  {"0", "0", "1"},
                  "1e-10",
                  {{0, -1e-5L}, {0, 1e-5L}}},
        // s^2 + 1E-05 s + 1E-10: -5E-06 +- sqrt(7.5E-11) i.
        TypedCase{"SmallPair",
                  {"1"},
                  {"0", "1e-5", "1"},
                  "1e-10",
                  {{-5e-6L, -std::sqrt(7.5e-11L)}, {-5e-6L, std::sqrt(7.5e-11L)}}},
        TypedCase{"SmallPairOnTheAxis",
                  {"1"},
                  {"5.62e-11", "0", "1"},
                  "0",
                  {{0, -std::sqrt(5.62e-11L)}, {0, std::sqrt(5.62e-11L)}}},
        // s^2 + s + 1E-25: -1E-25 (to the precision of floats) and -1.
        TypedCase{"ATinyRealRoot", {"1"}, {"1e-25", "1", "1"}, "0", {{-1, 0}, {-1e-25L, 0}}},
        // No failure where roots exist: s^2 + 2E20 s + 1, s^2 + 3E19 s + 1, 1E30 (s^2 + s) + 1.
        TypedCase{"RootsFarApart", {"1"}, {"1", "2e20", "1"}, "0", {{-2e20L, 0}, {-5e-21L, 0}}},
        TypedCase{
            "RootsFarApartToo", {"1"}, {"1", "3e19", "1"}, "0", {{-3e19L, 0}, {-1 / 3e19L, 0}}},
        TypedCase{"LargeCoefficients", {"1"}, {"1", "1e30", "1e30"}, "0", {{-1, 0}, {-1e-30L, 0}}},
        // Roots hundreds of orders of magnitude apart: a real root -1E-300 beside the pair
        // 5E-301 +- i (the real part 0 as a float), and a pair near +-2.2E-151i (or 2.2E-200i,
        // its imaginary part 0 as a float) among roots of size 1.
        TypedCase{"ATinyRealRootBesideAPair",
                  {"1"},
                  {"1e-300", "1", "0", "1"},
                  "0",
                  {{-1e-300L, 0}, {5e-301L, -1}, {5e-301L, 1}}},
        TypedCase{"ATinyPairAmongRootsOfSizeOne",
                  {"1e-301"},
                  {"0", "0", "2", "1", "0", "0", "0", "2", "0", "2", "3", "110"},
                  "1",
                  tiny_pair_and_roots_of(1e-301L, {2, 1, 0, 0, 0, 2, 0, 2, 3, 110})},
        TypedCase{"APairBelowTheFloatsAtATypedGain",
                  {"1"},
                  {"0", "0", "2", "1", "0", "0", "0", "2", "0", "2", "3", "110"},
                  "1e-399",
                  tiny_pair_and_roots_of(1e-399L, {2, 1, 0, 0, 0, 2, 0, 2, 3, 110})},
        TypedCase{"APairBelowTheFloatsOfOrderFourteen",
                  {"1"},
                  {"0", "0", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                  "1e-399",
                  tiny_pair_and_roots_of(1e-399L, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
        // Multiple roots exactly: (s + 1)^7, and (s + 0.1)^3 typed in decimals.
        TypedCase{"SevenfoldRoot",
                  {"1"},
                  {"1", "7", "21", "35", "35", "21", "7", "1"},
                  "0",
                  std::vector<TrueRoot>(7, {-1, 0})},
        TypedCase{"ThreefoldDecimalRoot",
                  {"1"},
                  {"0.001", "0.03", "0.3", "1"},
                  "0",
                  std::vector<TrueRoot>(3, {-0.1L, 0})},
        // 1E-50 is 0 as a float: s^2 + 1E-50 s + 1 has a pair just left of the axis, its
        // real part -5E-51 rounding to 0.
        TypedCase{"ATypedNumberBelowTheFloats",
                  {"1"},
                  {"1", "1e-50", "1"},
                  "0",
                  {{-5e-51L, -1}, {-5e-51L, 1}}},
        // The typed gain, not its float: D(s) = s^2 + 3s + 2 with N(s) = 1 at K = 0.1 and at
        // 0.25, where s^2 + 3s + 2.25 is (s + 1.5)^2.
        TypedCase{"ATypedGain",
                  {"1"},
                  {"2", "3", "1"},
                  "0.1",
                  {{-1.5L - std::sqrt(0.15L), 0}, {-1.5L + std::sqrt(0.15L), 0}}},
        TypedCase{
            "ATypedGainOfADoubleRoot", {"1"}, {"2", "3", "1"}, "0.25", {{-1.5L, 0}, {-1.5L, 0}}},
        // 0.3 - 3 * 0.1 is 0 exactly: s (s + 1) + the rest.
        TypedCase{"ACancellationToZero", {"-0.1", "0"}, {"0.3", "1", "1"}, "3", {{0, 0}, {-1, 0}}},
        // s^2 + s + 1: the pair as the search stores it, the negative imaginary part first.
        TypedCase{"PairOfADecimalQuadratic",
                  {"1"},
                  {"0.9", "1", "1"},
                  "0.1",
                  {{-0.5L, -kSqrt3 / 2}, {-0.5L, kSqrt3 / 2}}}),
    [](const auto& info) { return info.param.name; });

TEST(CertifiedRoots, ZeroConstantTermsAreExactRootsNotSolved) {
  // s^3 (s + 2)(s + 3) with a zero leading coefficient: the triple zero root would come out of
  // a solver as a cluster about 1E-05 wide.
  PolepathState state = with_char_poly({0, 0, 0, 6, 5, 1, 0});
  find(state);
  ASSERT_EQ(state.root_source, RootSource::kRecomputed);
  ASSERT_EQ(state.roots_found, 5);
  const std::array<float, 5> expected = {0, 0, 0, -3, -2};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(state.RootRe[i], expected[i - 1]) << "root " << i;
    EXPECT_EQ(bits(state.RootIm[i]), 0u) << "root " << i;
  }
}

TEST(CertifiedRoots, TheFailureLineOnlyWhenThereIsNoFiniteRoot) {
  const std::vector<Case> cases = {
      {"IdenticallyZero", {0, 0, 0}},  // every s is a root
      {"NonZeroConstant", {3, 0, 0}},  // no root at all
  };
  for (const Case& c : cases) {
    PolepathState state = with_char_poly(c.ascending);
    EXPECT_EQ(find(state), "NO SOLUTION AFTER 500 ITERATIONS\n") << c.name;
    EXPECT_EQ(state.roots_found, 0) << c.name;
    EXPECT_EQ(state.root_source, RootSource::kNone) << c.name;
  }
  // A typed polynomial that is 0 only in float still has its roots: 1E-50 s + 1E-50.
  PolepathState state = typed_state({"0"}, {"1e-50", "1e-50"}, "0");
  EXPECT_EQ(find(state), "");
  expect_true_roots(state, {{-1, 0}});
}

TEST(CertifiedRoots, ARootBeyondTheFloatRangeIsAFatalOverflow) {
  const std::vector<std::function<PolepathState()>> cases = {
      [] {
        return with_char_poly({-3e38f, 1e-3f});
      },  // the root is 3E+41
      // A typed leading 1E-50, 0 as a float: a root near -1E+50.
      [] {
        return typed_state({"0"}, {"1", "1", "1e-50"}, "0");
      },
      // A leading coefficient below the normal doubles (found by the fuzzer: GSL's balancing
      // of its companion matrix never ended): a root near -1E+311.
      [] {
        return typed_state({"1"}, {"0", "2", "1", "0", "0", "1", "1e-311"}, "0");
      },
  };
  for (const auto& make : cases) {
    PolepathState state = make();
    ScriptedConsole sc("\n");
    EXPECT_EQ(sc.run([&](console::Console& c) { find_roots(state, solver(), c); }), 1);
    EXPECT_NE(sc.transcript().find("Overflow"), std::string::npos);
  }
}

TEST(RootFinder, CharPolyIsDPlusKTimesN) {
  // N(s) = 3 + 4s + 5s^2 above D(s) = 1 + 2s.
  PolepathState state = testing::with_transfer_function({3, 4, 5}, {1, 2});
  state.CharPoly[4] = 7;
  build_char_poly(state, 0.5f);
  EXPECT_EQ(state.CharPoly[1], 2.5f);
  EXPECT_EQ(state.CharPoly[2], 4.0f);
  EXPECT_EQ(state.CharPoly[3], 2.5f);
  EXPECT_EQ(state.CharPoly[4], 7.0f);  // beyond n + 1: untouched
  build_char_poly(state, 0);
  EXPECT_EQ(state.CharPoly[3], 0.0f);  // the leading coefficient vanishes at K = 0
}

}  // namespace
}  // namespace polepath
