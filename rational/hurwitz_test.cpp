#include "rational/hurwitz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rational {
namespace {

using Poly = std::vector<mpq_class>;  // ascending powers

Poly times(const Poly& a, const Poly& b) {
  Poly r(a.size() + b.size() - 1);
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  }
  return r;
}

// The product of the factors, each given from its constant term up ("1/2 1" is s + 1/2).
Poly product(const std::vector<Poly>& factors) {
  Poly r{1};
  for (const Poly& f : factors) r = times(r, f);
  return r;
}

mpq_class q(const char* text) {
  mpq_class v(text);
  v.canonicalize();
  return v;
}

TEST(Hurwitz, DecidesByWhereTheRootsLie) {
  const mpq_class tiny = q("1/1000000000000000000000000000000");
  const struct {
    const char* name;
    Poly p;
    bool hurwitz;
  } cases[] = {
      {"left roots", product({{1, 1}, {2, 1}, {3, 1}}), true},
      {"a root at 0", product({{0, 1}, {2, 1}}), false},
      {"a right root", product({{-1, 1}, {2, 1}, {3, 1}}), false},
      {"a pair on the axis", product({{1, 0, 1}, {1, 1}}), false},
      {"a double pair on the axis", product({{1, 0, 1}, {1, 0, 1}, {1, 1}}), false},
      {"a pair just left of the axis", product({{1, 2 * tiny, 1}, {1, 1}}), true},
      {"a pair just right of the axis", product({{1, -2 * tiny, 1}, {1, 1}}), false},
      // All coefficients positive, yet two roots on the right: a first-column sign change.
      {"positive coefficients, right pair", {1, 1, 1, 1, 1}, false},
      // A zero in the first column (s^4 + s^3 + 2s^2 + 2s + 3): right roots.
      {"a zero first element", {3, 2, 2, 1, 1}, false},
      {"negative leading coefficient", {-6, -11, -6, -1}, true},
      {"a non-zero constant", {5}, true},
      {"the zero polynomial", {0, 0}, false},
      {"leading zeros are no degree", {2, 1, 0, 0}, true},
      {"a root at 1E-300 on the right",
       product({{-q(("1/1" + std::string(300, '0')).c_str()), 1}, {1, 1}}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_hurwitz(c.p), c.hurwitz) << c.name;
}

TEST(Hurwitz, TakesDegreeFourteen) {
  // (s + 1/2)(s + 1)...(s + 7), and the same with its slowest pole moved to +1/2.
  std::vector<Poly> factors;
  for (int i = 1; i <= 14; ++i) factors.push_back({mpq_class(i, 2), 1});
  EXPECT_TRUE(is_hurwitz(product(factors)));
  factors[0] = {mpq_class(-1, 2), 1};
  EXPECT_FALSE(is_hurwitz(product(factors)));
  // Seven pairs 1/1000 left of the axis.
  std::vector<Poly> pairs(7, Poly{1, mpq_class(1, 500), 1});
  pairs[0] = {4, mpq_class(1, 500), 1};
  EXPECT_TRUE(is_hurwitz(product(pairs)));
}

}  // namespace
}  // namespace rational
