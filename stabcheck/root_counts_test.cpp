#include "stabcheck/root_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "stabcheck/stabcheck.h"
#include "stabcheck/test_polynomial.h"
#include "testing/scripted_console.h"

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

// The whole program for a polynomial typed from the highest power down; the counts its report
// shows.
Counts report_counts(const std::vector<long>& coef, std::string* transcript = nullptr) {
  std::ostringstream input;
  input << coef.size() - 1 << "\n";
  for (long c : coef) input << c << "\n";
  console::testing::ScriptedConsole scripted(input.str());
  EXPECT_EQ(scripted.run(&stabcheck_main), 0);
  if (transcript) *transcript = scripted.transcript();
  return {reported(scripted.transcript(), " roots in RHP"),
          reported(scripted.transcript(), " roots on jw-axis"),
          reported(scripted.transcript(), " roots in LHP")};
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
