#include "polepath/truth/root_certificate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace polepath {
namespace {

// The typed polynomial of float coefficients, each its own value, against stored roots.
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
      {"DisksApart", {-1e-8f, 0, 1}, {{1.00005e-4f, 0}, {-1.00005e-4f, 0}}, false, true},
      // Relative also below 1: s - 1E-06 against 1E-09.
      {"WithinTheBoundOfASmallRoot", {-1e-6f, 1}, {{1.0009e-6f, 0}}, false, true},
      {"BeyondTheBoundOfASmallRoot", {-1e-6f, 1}, {{1.0011e-6f, 0}}, false, false},
      // Roots exactly 0 by the lowest coefficients, the others by the disks of Q = P(s)/s^2.
      {"ZeroRootsByTheLowestCoefficients", {0, 0, 1, 1}, {{0, 0}, {0, 0}, {-1, 0}}, false, true},
      {"AZeroRootTooMany", {0, 0, 1, 1}, {{0, 0}, {0, 0}, {0, 0}}, false, false},
      {"AZeroRootTooFew", {0, 0, 1, 1}, {{0, 0}, {-1, 0}, {-1e-9f, 0}}, false, false},
      {"AZeroRootOfANonZeroConstant", {1e-30f, 1, 1}, {{0, 0}, {-1, 0}}, false, false},
  };
  for (const Stored& c : cases) {
    TypedPolynomial p;
    p.n = static_cast<int>(c.ascending.size()) - 1;
    for (int i = 1; i <= p.n + 1; ++i) p.c[i] = value_of_double(c.ascending[i - 1]);
    SearchResult found;
    found.stored = found.roots_found = static_cast<int>(c.roots.size());
    for (int i = 1; i <= found.stored; ++i) {
      found.re[i] = c.roots[i - 1][0];
      found.im[i] = c.roots[i - 1][1];
    }
    found.failed = c.failed;
    EXPECT_EQ(roots_certified(p, found), c.certified) << c.name;
  }
}

}  // namespace
}  // namespace polepath
