#include "stabcheck/root_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "rational/typed_rational.h"
#include "stabcheck/stabcheck.h"
#include "testing/scripted_console.h"
#include "testing/stabcheck_states.h"

namespace stabcheck {
namespace {

using testing::settled_counts;

struct Counts {
  int rhp = 0, jw = 0, lhp = 0;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "RHP " << c.rhp << ", jw " << c.jw << ", LHP " << c.lhp;
}

// The count on the report line "** n<text>", 0 when there is no such line.
int reported(const std::string& transcript, const std::string& text) {
  const std::size_t end = transcript.find(text + "\n");
  if (end == std::string::npos) return 0;
  const std::size_t start = transcript.rfind("** ", end);
  return std::atoi(transcript.substr(start + 3, end - start - 3).c_str());
}

// The whole program for a polynomial typed from the highest power down, each coefficient as
// its text; the counts its report shows.
Counts typed_report_counts(const std::vector<std::string>& typed,
                           std::string* transcript = nullptr) {
  std::string input = std::to_string(typed.size() - 1) + "\n";
  for (const std::string& c : typed) input += c + "\n";
  console::testing::ScriptedConsole scripted(input);
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  if (transcript) *transcript = scripted.transcript();
  return {reported(scripted.transcript(), " roots in RHP"),
          reported(scripted.transcript(), " roots on jw-axis"),
          reported(scripted.transcript(), " roots in LHP")};
}

Counts report_counts(const std::vector<long>& coef, std::string* transcript = nullptr) {
  std::vector<std::string> typed;
  for (long c : coef) typed.push_back(std::to_string(c));
  return typed_report_counts(typed, transcript);
}

// ---- Polynomials built from known roots -----------------------------------------------------

// A factor of a test polynomial, highest power first, with the places of its roots.
struct Factor {
  std::vector<long> coef;
  Counts roots;
};

Factor mirrored(const Factor& f) {  // f(-s), leading coefficient kept positive
  Factor m{f.coef, {f.roots.lhp, f.roots.jw, f.roots.rhp}};
  const std::size_t order = m.coef.size() - 1;
  for (std::size_t k = 0; k <= order; ++k) {
    if ((order - k) % 2 == 1) m.coef[k] = -m.coef[k];
  }
  if (m.coef[0] < 0) {
    for (long& c : m.coef) c = -c;
  }
  return m;
}

std::vector<long> multiply(const std::vector<long>& a, const std::vector<long>& b) {
  std::vector<long> product(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

struct BuiltPolynomial {
  std::vector<long> coef;  // highest power first
  Counts roots;
};

// Orders 1 to 7 from integer real roots, jw pairs +-ki, roots at 0, complex pairs a +- bi,
// repeats of earlier factors and mirror images of them; leading coefficient 1, 2 or -1.
BuiltPolynomial random_polynomial(std::mt19937& random) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int order = pick(1, 7);
  std::vector<Factor> factors;
  int degree = 0;
  while (degree < order) {
    Factor f;
    switch (pick(0, 5)) {
      case 0: {
        const long r = pick(-4, 4);
        f = {{1, -r}, {r > 0, r == 0, r < 0}};
        break;
      }
      case 1: {
        const long k = pick(1, 3);
        f = {{1, 0, k * k}, {0, 2, 0}};
        break;
      }
      case 2:
        f = {{1, 0}, {0, 1, 0}};
        break;
      case 3:
        if (factors.empty()) continue;
        f = factors[pick(0, static_cast<int>(factors.size()) - 1)];
        break;
      case 4: {
        const long a = pick(-3, 3), b = pick(1, 3);
        f = {{1, -2 * a, a * a + b * b}, {2 * (a > 0), 2 * (a == 0), 2 * (a < 0)}};
        break;
      }
      default:
        if (factors.empty()) continue;
        f = mirrored(factors[pick(0, static_cast<int>(factors.size()) - 1)]);
        break;
    }
    const int f_degree = static_cast<int>(f.coef.size()) - 1;
    if (degree + f_degree > order) continue;
    factors.push_back(f);
    degree += f_degree;
  }

  const long leads[] = {1, 2, -1};
  BuiltPolynomial p{{leads[pick(0, 2)]}, {}};
  for (const Factor& f : factors) {
    p.coef = multiply(p.coef, f.coef);
    p.roots.rhp += f.roots.rhp;
    p.roots.jw += f.roots.jw;
    p.roots.lhp += f.roots.lhp;
  }
  return p;
}

std::string typed(const std::vector<long>& coef) {
  std::ostringstream text;
  for (long c : coef) text << c << " ";
  return text.str();
}

// The counts the report shows are the true ones for random polynomials built from their roots;
// the truth is the roots they were built from. The seed is fixed, so a failure repeats.
TEST(RootCounts, AgreeWithTheRootsOfRandomPolynomials) {
  std::mt19937 random(20240612);
  int exact_reports = 0, factor_counts = 0;
  const int kCases = 3000;
  for (int n = 0; n < kCases; ++n) {
    const BuiltPolynomial p = random_polynomial(random);
    for (long c : p.coef) ASSERT_LT(std::labs(c), 1L << 24) << "not exact in a float";
    std::string transcript;
    ASSERT_EQ(report_counts(p.coef, &transcript), p.roots)
        << "case " << n << ": " << typed(p.coef) << "\n"
        << transcript;
    const bool factor = transcript.find("counted from the factor") != std::string::npos;
    const std::vector<float> coef(p.coef.begin(), p.coef.end());
    const StabcheckState state = settled_counts(coef);
    exact_reports += state.ExactReport;
    factor_counts += factor;
    EXPECT_EQ(factor, state.ExactReport && state.FactorCount) << typed(p.coef);
  }
  // How often the single-precision counts were wrong, and how often the symmetric factor told
  // the roots on the jw-axis; shown in the test's XML output.
  RecordProperty("cases", kCases);
  RecordProperty("exact_reports", exact_reports);
  RecordProperty("factor_counts", factor_counts);
}

// ---- The polynomials that the single-precision procedure miscounts --------------------------

struct MiscountCase {
  const char* name;
  std::vector<long> coef;  // highest power first
  Counts truth;
  bool factor;  // the roots on the jw-axis are counted from the symmetric factor
};

void PrintTo(const MiscountCase& c, std::ostream* os) {
  *os << c.name;
}

class MiscountTest : public ::testing::TestWithParam<MiscountCase> {};

TEST_P(MiscountTest, ReportsTheTrueCounts) {
  const MiscountCase& c = GetParam();
  const std::vector<float> coef(c.coef.begin(), c.coef.end());
  const StabcheckState state = settled_counts(coef);
  EXPECT_TRUE(state.ExactReport) << "the single-precision counts are right after all";
  EXPECT_EQ(state.FactorCount, c.factor);
  EXPECT_EQ(report_counts(c.coef), c.truth);
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, MiscountTest,
    ::testing::Values(
        // A second row of zeros: the first auxiliary polynomial holds all the roots.
        MiscountCase{"RepeatedJwPair", {1, 0, 2, 0, 1}, {0, 4, 0}, false},
        MiscountCase{"TripleJwPair", {1, 0, 3, 0, 3, 0, 1}, {0, 6, 0}, false},
        MiscountCase{"DoubleRootAtZero", {1, 0, 0}, {0, 2, 0}, false},
        MiscountCase{"DoubleRootAtZeroAndStableRoot", {2, 2, 0, 0}, {0, 2, 1}, false},
        // Rows of zeros in exact arithmetic that single precision rounds to tiny values.
        MiscountCase{"RoundedRowOfZeros", {2, 11, 40, 37, 78, -486, -1080, 648}, {2, 2, 3}, false},
        MiscountCase{
            "RoundedRowOfZerosNegativeLead", {-1, -3, -13, -13, -12, -10}, {0, 2, 3}, false},
        // (0, 2, -2) adds up to zero but is no row of zeros.
        MiscountCase{"RowAddingUpToZero", {1, 0, 1, 2, 1, -2}, {3, 0, 2}, false},
        // (s + 4)(s^2 + 1)(s - 2)^2: the zero first element of row 2 hides the jw pair.
        MiscountCase{"ReplacementHidesJwPair", {1, 0, -11, 16, -12, 16}, {2, 2, 1}, true},
        // s (s^2 + 9)(s + 2)(s - 1)^2: row 2 is replaced before the zero last row, whose
        // auxiliary polynomial holds only the root at 0.
        MiscountCase{"ReplacementBeforeTheRowOfZeros", {1, 0, 6, 2, -27, 18, 0}, {2, 3, 1}, true},
        // (s^2 + 2s + 5)(s^2 + 1)(s - 2).
        MiscountCase{
            "ReplacementHidesJwPairBesideComplexPair", {1, 0, 2, -10, 1, -10}, {1, 2, 2}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Decimal coefficients, counted as typed ----------------------------------------------

mpq_class rational_of_text(const std::string& text) {
  return rational::typed_rational(console::parse_typed_number(text).exact);
}

// A product of decimals is a decimal: its digits and a power of ten, as a user would type it.
std::string decimal_text(const mpq_class& value) {
  mpz_class den = value.get_den();
  long places = 0;
  mpz_class scale = 1;
  while (scale % den != 0) {
    scale *= 10;
    ++places;
  }
  const mpz_class digits = value.get_num() * (scale / den);
  return digits.get_str() + "e-" + std::to_string(places);
}

struct DecimalFactor {
  std::vector<std::string> coef;  // highest power first, as typed
  Counts roots;
};

struct DecimalProductCase {
  const char* name;
  std::vector<DecimalFactor> factors;
};

void PrintTo(const DecimalProductCase& c, std::ostream* os) {
  *os << c.name;
}

// The coefficients of the product, exactly, as typed texts; and the places of its roots.
std::vector<std::string> typed_product(const DecimalProductCase& c, Counts& roots) {
  std::vector<mpq_class> product = {1};
  roots = {};
  for (const DecimalFactor& f : c.factors) {
    std::vector<mpq_class> next(product.size() + f.coef.size() - 1, 0);
    for (std::size_t i = 0; i < product.size(); ++i) {
      for (std::size_t j = 0; j < f.coef.size(); ++j)
        next[i + j] += product[i] * rational_of_text(f.coef[j]);
    }
    product = next;
    roots.rhp += f.roots.rhp;
    roots.jw += f.roots.jw;
    roots.lhp += f.roots.lhp;
  }
  std::vector<std::string> typed;
  for (const mpq_class& c : product) typed.push_back(decimal_text(c));
  return typed;
}

class DecimalProductTest : public ::testing::TestWithParam<DecimalProductCase> {};

TEST_P(DecimalProductTest, CountsTheRootsOfThePolynomialAsTyped) {
  Counts truth;
  const std::vector<std::string> typed = typed_product(GetParam(), truth);
  std::string transcript;
  EXPECT_EQ(typed_report_counts(typed, &transcript), truth) << transcript;
}

const DecimalFactor kJw03{{"1", "0", "0.3"}, {0, 2, 0}};    // s^2 + 0.3
const DecimalFactor kJw001{{"1", "0", "0.01"}, {0, 2, 0}};  // s^2 + 0.01
const DecimalFactor kJw04{{"1", "0", "0.4"}, {0, 2, 0}};
const DecimalFactor kJw11{{"1", "0", "1.1"}, {0, 2, 0}};
const DecimalFactor kAtZero{{"1", "0"}, {0, 1, 0}};
DecimalFactor root_at(const char* minus_root, Counts place) {  // s + minus_root
  return {{"1", minus_root}, place};
}
const Counts kLhp{0, 0, 1}, kRhp{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Products, DecimalProductTest,
    ::testing::Values(
        // 3 / 1 0.7 0.3 0.21: miscounted as 3 in the LHP in single precision.
        DecimalProductCase{"JwPairOf03", {kJw03, root_at("0.7", kLhp)}},
        // 3 / 1 0.1 0.01 0.001: miscounted as 2 in the RHP.
        DecimalProductCase{"JwPairOf001", {kJw001, root_at("0.1", kLhp)}},
        // 4 / 1 0.1 0.4 0.04 0: miscounted as 1 on the jw-axis.
        DecimalProductCase{"JwPairOf04AndZero", {kJw04, root_at("0.1", kLhp), kAtZero}},
        DecimalProductCase{"JwPairOf11", {kJw11, root_at("2", kLhp)}},
        DecimalProductCase{"TwoJwPairs", {kJw03, kJw11, root_at("0.7", kLhp)}},
        DecimalProductCase{"RepeatedJwPair", {kJw03, kJw03}},
        DecimalProductCase{"RepeatedJwPairAndStableRoot", {kJw001, kJw001, root_at("0.5", kLhp)}},
        DecimalProductCase{"TripleJwPair", {kJw001, kJw001, kJw001}},
        DecimalProductCase{"DoubleRootAtZero", {kAtZero, kAtZero, root_at("0.3", kLhp)}},
        DecimalProductCase{"RootAtZeroAndJwPair", {kAtZero, kJw001}},
        DecimalProductCase{"ThreeRootsAtZeroJwPairRhpRoot",
                           {kAtZero, kAtZero, kAtZero, kJw04, root_at("-0.7", kRhp)}},
        DecimalProductCase{"JwPairAndRhpRoot", {kJw03, root_at("-0.7", kRhp)}},
        DecimalProductCase{"JwPairRhpAndLhpRoots",
                           {kJw11, root_at("-0.1", kRhp), root_at("0.2", kLhp)}},
        DecimalProductCase{"MirroredRootsAndJwPair",
                           {root_at("0.3", kLhp), root_at("-0.3", kRhp), kJw04}},
        DecimalProductCase{"RhpComplexPair",
                           {{{"1", "-0.2", "0.05"}, {2, 0, 0}}, root_at("0.1", kLhp)}},
        DecimalProductCase{"LhpComplexPairAndJwPair", {{{"1", "0.2", "0.3"}, {0, 0, 2}}, kJw03}},
        DecimalProductCase{
            "OrderSeven",
            {kJw03, kJw001, root_at("0.7", kLhp), root_at("-0.1", kRhp), root_at("1.1", kLhp)}},
        DecimalProductCase{"NegativeDecimalLead",
                           {{{"-0.5"}, {0, 0, 0}}, kJw03, root_at("0.7", kLhp)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The and other polynomials typed directly: values below and beyond the float range,
// and those whose single-precision array leaves the float range or whose exact array has a
// pole or a wrong sign at 1E-05. Every one of them gets its counts.
TEST(RootCounts, TypedValuesOutsideTheFloatRangeAndOverflowingArrays) {
  struct Case {
    std::vector<std::string> typed;
    Counts truth;
  };
  const Case cases[] = {
      {{"1", "1e-50", "1"}, {0, 0, 2}},  // a float 0 would put both roots on the jw-axis
      {{"1e-50", "1", "1"}, {0, 0, 2}},  // a leading coefficient that is 0 as a float
      {{"1e-50", "-3", "2", "1"}, {2, 0, 1}},
      {{"1", "1e-300", "1e-300"}, {0, 0, 2}},
      {{"1", "0", "1e-60"}, {0, 2, 0}},
      {{"-2E-05", "0", "2", "-1", "0", "1"}, {3, 0, 2}},
      {{"1e-05", "0", "1", "1", "0", "1"}, {4, 0, 1}},
      {{"2e19", "2e19", "2e19", "2e19"}, {0, 2, 1}},
      {{"1e20", "1e20", "1e20", "1e20"}, {0, 2, 1}},
      {{"1E+30", "1E+30", "1E+30", "1E+30"}, {0, 2, 1}},
      {{"2", "1E+18", "1E+8", "-2", "0", "1E+8", "0", "1E+5"}, {2, 0, 5}},
      {{"3E+38", "0", "1", "0", "1", "0", "1", "0"}, {2, 3, 2}},
      {{"1", "1", "1", "1", "3E+34"}, {2, 0, 2}},
      {{"3e38", "1e-300", "3e38"}, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    std::string transcript;
    EXPECT_EQ(typed_report_counts(c.typed, &transcript), c.truth) << transcript;
    EXPECT_EQ(transcript.find("Overflow"), std::string::npos) << transcript;
  }
}

// Coefficients near 1E-05 themselves: the fixed 1E-05 is no small value here, but today's
// counts are right, so the report stays today's.
TEST(RootCounts, SmallCoefficientsKeepTodaysReport) {
  const StabcheckState state = settled_counts({1E-6f, 1E-6f, 2E-6f, 2E-6f, 3E-6f});
  EXPECT_FALSE(state.ExactReport);
  EXPECT_EQ(state.Counts.RhpCount, 2);
  EXPECT_EQ(state.Counts.LhpCount, 2);
  EXPECT_EQ(state.Exact.Counts.RhpCount, 2);
}

}  // namespace
}  // namespace stabcheck
