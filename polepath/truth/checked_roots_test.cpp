#include "polepath/truth/checked_roots.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace polepath {
namespace {

std::array<TypedValue, kPolyEntries> coefficients_of(const std::vector<double>& ascending) {
  std::array<TypedValue, kPolyEntries> c{};
  for (size_t k = 0; k < ascending.size(); ++k) c[k] = value_of_double(ascending[k]);
  return c;
}

std::vector<std::uint32_t> bits_of(const RoundedRoots& r) {
  std::vector<std::uint32_t> bits;
  for (int i = 0; i < r.reals; ++i) bits.push_back(std::bit_cast<std::uint32_t>(r.real[i]));
  for (int i = 0; i < r.pairs; ++i) {
    bits.push_back(std::bit_cast<std::uint32_t>(r.pair_re[i]));
    bits.push_back(std::bit_cast<std::uint32_t>(r.pair_im[i]));
  }
  return bits;
}

RootEstimates estimates_of(const std::vector<std::array<float, 2>>& roots) {
  RootEstimates e;
  for (const auto& root : roots) {
    e.re[e.count] = root[0];
    e.im[e.count] = root[1];
    e.count++;
  }
  return e;
}

// Whatever the estimates, the roots are the ones GSL's roots lead to: near ones are refined
// and proven, and estimates that cannot be (too few, a pair without its conjugate, two that fall
// to one root, roots of another polynomial) leave the work to GSL.
TEST(CheckedRoots, TheRootsAreThoseOfGslWhateverTheEstimates) {
  const PolySolver solver(kMaxDegree);
  struct Case {
    std::string name;
    std::vector<double> ascending;
    std::vector<std::vector<std::array<float, 2>>> estimates;
  };
  // (s + 1)(s + 2)(s + 3)(s^2 + 2s + 5) = s^5 + 8s^4 + 28s^3 + 58s^2 + 67s + 30
  const std::vector<double> quintic = {30, 67, 58, 28, 8, 1};
  // (s + 0.5)(s + 1)...(s + 7), plus 100: clusters that the float search cannot resolve.
  std::vector<double> fourteen = {1};
  for (int i = 1; i <= 14; ++i) {
    std::vector<double> next(fourteen.size() + 1, 0);
    for (size_t k = 0; k < fourteen.size(); ++k) {
      next[k] += fourteen[k] * 0.5 * i;
      next[k + 1] += fourteen[k];
    }
    fourteen = next;
  }
  fourteen[0] += 100;
  const std::vector<Case> cases = {
      {"Quintic",
       quintic,
       {
           {{-1.001f, 0}, {-2.002f, 0}, {-2.997f, 0}, {-1.0f, 2.001f}, {-1.0f, -2.001f}},
           {{-1, 0}, {-2, 0}, {-3, 0}, {-1, 2}},                // too few
           {{-1, 0}, {-2, 0}, {-3, 0}, {-1, 2}, {-1, 3}},       // a pair without its conjugate
           {{-1, 0}, {-1, 0}, {-3, 0}, {-1, 2}, {-1, -2}},      // two fall to one root
           {{5, 0}, {6, 0}, {7, 0}, {8, 1}, {8, -1}},           // another polynomial's
           {{-1, 0}, {-2, 0}, {-3, 0}, {-1.0f, 0}, {-1.1f, 0}}  // the pair as two reals
       }},
      {"FourteenFactorsPlus100",
       fourteen,
       {
           {},  // the roots of the polynomial with 110 in place of 100, below
           {{-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0},
            {-0.5f, 0}},
       }},
  };
  const PolySolver without_gsl(0);  // solves nothing: only estimates can lead to roots
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto coefficients = coefficients_of(c.ascending);
    const int d = static_cast<int>(c.ascending.size()) - 1;
    RoundedRoots by_gsl;
    ASSERT_TRUE(checked_roots(solver, coefficients.data(), d, by_gsl));
    RootEstimates near = estimates_of(c.estimates[0]);
    if (near.count == 0) {
      // The roots of a nearby polynomial, as a sweep has them from the gain before.
      std::vector<double> nearby = c.ascending;
      nearby[0] += 10;
      RoundedRoots roots;
      ASSERT_TRUE(checked_roots(solver, coefficients_of(nearby).data(), d, roots));
      for (int i = 0; i < roots.reals; ++i) near.re[near.count++] = roots.real[i];
      for (int i = 0; i < roots.pairs; ++i) {
        near.re[near.count] = roots.pair_re[i];
        near.im[near.count++] = roots.pair_im[i];
        near.re[near.count] = roots.pair_re[i];
        near.im[near.count++] = -roots.pair_im[i];
      }
    }
    RoundedRoots by_near;
    ASSERT_TRUE(checked_roots(without_gsl, coefficients.data(), d, by_near, std::span(&near, 1)));
    EXPECT_EQ(bits_of(by_near), bits_of(by_gsl));
    for (size_t e = 1; e < c.estimates.size(); ++e) {
      SCOPED_TRACE("estimates " + std::to_string(e));
      const std::array<RootEstimates, 2> estimates = {estimates_of(c.estimates[e]), near};
      RoundedRoots roots;
      EXPECT_FALSE(
          checked_roots(without_gsl, coefficients.data(), d, roots, std::span(estimates).first(1)));
      ASSERT_TRUE(
          checked_roots(solver, coefficients.data(), d, roots, std::span(estimates).first(1)));
      EXPECT_EQ(bits_of(roots), bits_of(by_gsl));
      // Tried in turn: the near ones after them.
      RoundedRoots by_second;
      ASSERT_TRUE(checked_roots(without_gsl, coefficients.data(), d, by_second, estimates));
      EXPECT_EQ(bits_of(by_second), bits_of(by_gsl));
    }
  }
}

}  // namespace
}  // namespace polepath
