// The listing's roots through the loaded module: each part the float nearest to the true root,
// ties to even, also where the root lies on or a hair beside the midpoint between two floats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "polepath/exact/exact_functions.h"

namespace polepath {
namespace {

struct ListingCase {
  const char* name;
  std::vector<std::string> d;  // D(s) from the constant term up; N = 0, K = 0
  std::vector<float> real{};
  std::vector<float> pair_re{}, pair_im{};
};

RoundedRoots roots_of(const std::vector<std::string>& d) {
  std::vector<console::ExactNumber> cd, cn;
  for (const std::string& t : d) {
    cd.push_back(console::parse_typed_number(t).exact);
    cn.push_back({});
  }
  RoundedRoots roots;
  EXPECT_EQ(exact_functions().listing.typed_roots(cd.data(), cn.data(), static_cast<int>(d.size()),
                                                  ExactGain{}, roots),
            RootsOutcome::kRoots);
  return roots;
}

// 1 + 2^-24 is the midpoint between 1 and the float above it, 1 + 3 * 2^-24 the one between
// 1 + 2^-23 and 1 + 2^-22; 1E-40 beside either decides it, far below what a ball's midpoint
// at the first precisions resolves.
TEST(Listing, RootsOnAndBesideTheMidpointBetweenTwoFloats) {
  const float one_up = std::nextafter(1.0f, 2.0f);
  const float two_up = std::nextafter(one_up, 2.0f);
  const ListingCase cases[] = {
      {"on a midpoint, to the even float below", {"-1.000000059604644775390625", "1"}, {1.0f}},
      {"on a midpoint, to the even float above", {"-1.000000178813934326171875", "1"}, {two_up}},
      {"a hair above a midpoint", {"-1.0000000596046447753906250000000000000001", "1"}, {one_up}},
      {"a hair below a midpoint", {"-1.0000000596046447753906249999999999999999", "1"}, {1.0f}},
      {"a pair whose real part is on a midpoint: (s - 1 - 2^-24)^2 + 1",
       {"2.000000119209293103494928800500929355621337890625", "-2.00000011920928955078125", "1"},
       {},
       {1.0f},
       {1.0f}},
      {"a pair whose imaginary part is a hair above a midpoint: s^2 + (1 + 2^-24 + 1E-40)^2",
       {"1.00000011920929310349492880050092935562153789063692092895507812500000000000000001", "0",
        "1"},
       {},
       {0.0f},
       {one_up}},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoundedRoots roots = roots_of(c.d);
    ASSERT_EQ(roots.reals, static_cast<int>(c.real.size()));
    ASSERT_EQ(roots.pairs, static_cast<int>(c.pair_re.size()));
    for (int i = 0; i < roots.reals; ++i) EXPECT_EQ(roots.real[i], c.real[i]);
    for (int i = 0; i < roots.pairs; ++i) {
      EXPECT_EQ(roots.pair_re[i], c.pair_re[i]);
      EXPECT_FALSE(std::signbit(roots.pair_re[i]));
      EXPECT_EQ(roots.pair_im[i], c.pair_im[i]);
    }
  }
}

}  // namespace
}  // namespace polepath
