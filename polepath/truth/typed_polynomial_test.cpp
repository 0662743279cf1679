/*
 * Checks the shortcuts for typed decimals against exact results. The first test parses each text,
 * sees whether the quick whole-number path accepts it, and compares value_of_decimal with the
 * exact module. The second forms a polynomial three times from one set of coefficients, to see
 * when the gain's typed decimal replaces its float.
 */
#include "polepath/truth/typed_polynomial.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "console/typed_input.h"

namespace polepath {
namespace {

// Comparing bit patterns tells -0.0 from 0.0, which == on doubles takes as equal.
bool same(const TypedValue& a, const TypedValue& b) {
  return std::bit_cast<std::uint64_t>(a.hi) == std::bit_cast<std::uint64_t>(b.hi) &&
         std::bit_cast<std::uint64_t>(a.lo) == std::bit_cast<std::uint64_t>(b.lo) &&
         a.error == b.error && a.zero == b.zero;
}

TEST(TypedPolynomial, AWholeNumberBelowTenToTheFifteenIsItsDoubleAsTheExactModuleGivesIt) {
  struct Case {
    const char* text;
    bool whole;  // taken without the exact module
  };
  // A refusal does not mean that no double is exact: 1e15 and 0.5 have one and are still refused.
  const Case cases[] = {
      {"123", true},
      {"-2.5e3", true},
      {"999999999999999", true},
      {"1e14", true},
      {"1000000000000000", false},  // 16 digits
      {"1e15", false},
      {"0.5", false},
      {"0.1", false},  // a second double beside the first
      {"1e-50", false},
      {"-7e30", false},
  };
  for (const Case& c : cases) {
    const console::ExactNumber x = console::parse_typed_number(c.text).exact;
    double whole = 0;
    EXPECT_EQ(whole_number_double(x, whole), c.whole) << c.text;
    const TypedValue exact = exact_functions().listing.value_of_decimal(x);
    EXPECT_TRUE(same(value_of_decimal(x), exact)) << c.text;
    if (c.whole) {
      EXPECT_EQ(whole, exact.hi) << c.text;
    }
  }
}

TEST(TypedPolynomial, ATypedGainThatIsItsFloatIsTakenAsTheFloat) {
  TypedCoefficients g;
  // The flag true marks the coefficient the gain multiplies, false the one added: 2 + 0.5 * 1
  // gives 2.5 at power 1.
  set_typed_coefficient(g, true, 1, console::parse_typed_number("1").exact);
  set_typed_coefficient(g, false, 1, console::parse_typed_number("2").exact);
  set_typed_coefficient(g, false, 2, console::parse_typed_number("1").exact);
  TypedPolynomial p;
  form_typed_polynomial(g, 1, 0.5f, nullptr, p);
  EXPECT_FALSE(p.gain_typed);
  EXPECT_EQ(p.c[1].hi, 2.5);
  const console::ExactNumber half = console::parse_typed_number("0.5").exact;
  form_typed_polynomial(g, 1, 0.5f, &half, p);
  EXPECT_FALSE(p.gain_typed);  // 0.5 is its float
  const console::ExactNumber tenth = console::parse_typed_number("0.1").exact;
  form_typed_polynomial(g, 1, 0.1f, &tenth, p);
  ASSERT_TRUE(p.gain_typed);  // 0.1 is not
  // The float of 0.1 is about 0.1000000015, enough to fail this exact comparison.
  EXPECT_EQ(p.c[1].hi, 2.1);  // 2 + 1/10, not 2 + the float of 0.1
  EXPECT_EQ(p.c[2].hi, 1.0);
}

}  // namespace
}  // namespace polepath
