#include "polepath/exact/root_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace polepath::exact {
namespace {

// An integer "Me±K" is M * 10^K exactly (K >= 0), e.g. "-2e600".
void set_integer(fmpz_t out, const std::string& text) {
  const size_t e = text.find('e');
  fmpz_set_str(out, text.substr(0, e).c_str(), 10);
  if (e == std::string::npos) return;
  Fmpz power;
  fmpz_ui_pow_ui(power.v, 10, std::stoul(text.substr(e + 1)));
  fmpz_mul(out, out, power.v);
}

// The product of factors, each given by its coefficients from the constant term up.
void set_product(fmpz_poly_t out, const std::vector<std::vector<std::string>>& factors) {
  fmpz_poly_one(out);
  FmpzPoly factor;
  Fmpz c;
  for (const auto& coefficients : factors) {
    fmpz_poly_zero(factor.v);
    for (size_t i = 0; i < coefficients.size(); ++i) {
      set_integer(c.v, coefficients[i]);
      fmpz_poly_set_coeff_fmpz(factor.v, static_cast<slong>(i), c.v);
    }
    fmpz_poly_mul(out, out, factor.v);
  }
}

bool pairwise_disjoint(const RootSet& set) {
  for (slong i = 0; i < set.degree(); ++i) {
    for (slong j = i + 1; j < set.degree(); ++j) {
      if (acb_overlaps(set.root(i), set.root(j))) return false;
    }
  }
  return true;
}

slong real_roots(const RootSet& set) {
  slong real = 0;
  for (slong i = 0; i < set.degree(); ++i) real += set.is_real(i);
  return real;
}

struct HardCase {
  const char* name;
  std::vector<std::vector<std::string>> factors;
  slong reals;
  // Real roots known exactly ("P" or "P/Q", integers as set_integer reads them): each in
  // exactly one ball, and that ball real.
  std::vector<std::string> known;
};

// Hard for an iteration that starts near the unit circle or settles for overlapping balls:
// roots hundreds of orders of magnitude from 1, clusters far tighter than a double resolves,
// and pairs a hair from the real axis beside real roots a hair apart.
TEST(RootSet, HardPolynomialsAreIsolatedInPairwiseDisjointBalls) {
  const HardCase cases[] = {
      {"real roots near 1E+300 and 1E-300",
       {{"-1e300", "1"}, {"-1", "1e300"}, {"1e300", "1"}},
       3,
       {"1e300", "1/1e300", "-1e300"}},
      {"pairs at 1E+300 and 1E-300", {{"1e600", "0", "1"}, {"1", "0", "1e600"}}, 0, {}},
      {"a real cluster 1E-20 wide",
       {{"-1e20", "1e20"},
        {"-100000000000000000001", "1e20"},
        {"-100000000000000000002", "1e20"},
        {"-100000000000000000003", "1e20"},
        {"-100000000000000000004", "1e20"}},
       5,
       {"1", "100000000000000000001/1e20", "100000000000000000004/1e20"}},
      {"eight roots on a circle of radius 1E-5",
       {{"-1", "0", "0", "0", "0", "0", "0", "0", "1e40"}},
       2,
       {}},
      {"a pair 1E-30 from the real axis beside real roots 1E-30 apart",
       {{"1000000000000000000000000000000000000000000000000000000000001", "-2e60", "1e60"},
        {"-1", "1"},
        {"-1000000000000000000000000000001", "1e30"}},
       2,
       {"1", "1000000000000000000000000000001/1e30"}},
      // Mignotte's s^28 - 2 (100 s - 1)^2: two real roots about 1E-30 apart near 1/100.
      {"Mignotte's polynomial of degree 28",
       {{"-2", "400", "-20000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
         "0",  "0",   "0",      "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"}},
       4,
       {}},
  };
  for (const HardCase& c : cases) {
    SCOPED_TRACE(c.name);
    FmpzPoly f;
    set_product(f.v, c.factors);
    ASSERT_LE(fmpz_poly_degree(f.v), kMaxRootDegree);
    RootSet set;
    ASSERT_TRUE(set.isolate(f.v, Deadline::never()));
    EXPECT_EQ(set.degree(), fmpz_poly_degree(f.v));
    for (int round = 0; round < 2; ++round) {
      EXPECT_TRUE(pairwise_disjoint(set));
      EXPECT_EQ(real_roots(set), c.reals);
      for (const std::string& text : c.known) {
        const size_t slash = text.find('/');
        Fmpz q;
        fmpz_one(q.v);
        if (slash != std::string::npos) set_integer(q.v, text.substr(slash + 1));
        Fmpq root;
        set_integer(fmpq_numref(root.v), text.substr(0, slash));
        fmpz_set(fmpq_denref(root.v), q.v);
        fmpq_canonicalise(root.v);
        slong holding = 0;
        for (slong i = 0; i < set.degree(); ++i) {
          if (arb_contains_fmpq(acb_realref(set.root(i)), root.v) && set.is_real(i)) holding++;
        }
        EXPECT_EQ(holding, 1) << text;
      }
      // Tightened, each root keeps its index: its new ball lies in the old one's reach.
      AcbVector before(set.degree());
      _acb_vec_set(before.v, set.root(0), set.degree());
      const slong precision = set.precision();
      ASSERT_TRUE(set.refine(Deadline::never()));
      EXPECT_GT(set.precision(), precision);
      for (slong i = 0; i < set.degree(); ++i) EXPECT_TRUE(acb_overlaps(set.root(i), before.v + i));
    }
  }
}

// What isolate refuses: a degree beyond the bound, and a deadline already passed.
TEST(RootSet, RefusesWhatItCannotHold) {
  FmpzPoly f;
  fmpz_poly_set_coeff_si(f.v, kMaxRootDegree + 1, 1);
  fmpz_poly_set_coeff_si(f.v, 0, -1);
  RootSet set;
  EXPECT_FALSE(set.isolate(f.v, Deadline::never()));
  fmpz_poly_zero(f.v);
  fmpz_poly_set_coeff_si(f.v, 3, 1);
  fmpz_poly_set_coeff_si(f.v, 0, -2);
  EXPECT_FALSE(set.isolate(f.v, Deadline(ExactClock::now())));
  ASSERT_TRUE(set.isolate(f.v, Deadline::never()));
  EXPECT_EQ(real_roots(set), 1);
}

}  // namespace
}  // namespace polepath::exact
