/*
 * Sends typed text through console::parse_typed_number and typed_rational and compares the
 * fraction's printed form, so a value left unreduced fails as well.
 */
#include "rational/typed_rational.h"

#include <gtest/gtest.h>

#include <string>

namespace rational {
namespace {

TEST(TypedRational, IsTheDecimalAsTyped) {
  struct Case {
    const char* typed;
    const char* rational;  // in lowest terms
  };
  const std::string ten_to_the_50 = "1" + std::string(50, '0');
  const Case cases[] = {
      {"0.1", "1/10"},    {"-2.5e3", "-2500"}, {"0.25", "1/4"}, {"-0", "0"},
      {"120e-3", "3/25"}, {"3.3", "33/10"},    {"1D2", "100"},
  };
  for (const Case& c : cases) {
    const mpq_class value = typed_rational(console::parse_typed_number(c.typed).exact);
    // get_str leaves out a denominator of 1, hence "-2500" and not "-2500/1".
    EXPECT_EQ(value.get_str(), c.rational) << c.typed;
  }
  // 1E-50 is no zero, although its float is.
  EXPECT_EQ(typed_rational(console::parse_typed_number("1e-50").exact).get_str(),
            "1/" + ten_to_the_50);
}

}  // namespace
}  // namespace rational
