/*
 * Tests the two ways of forming D + K*N in doubles: first the general sum on its own, including a
 * case it must decline, then the short sum against the general one. The short sum may refuse, but
 * an answer it gives must match the general one in every field.
 */
#include "polepath/truth/typed_sum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "console/typed_input.h"
#include "polepath/truth/typed_polynomial.h"

namespace polepath {
namespace {

console::ExactNumber typed(const std::string& text) {
  return console::parse_typed_number(text).exact;
}

TEST(TypedSum, TheNearestDoubleOfDPlusKTimesNOrNoDecision) {
  // 2^53 + 1 is the midpoint of 2^53 and 2^53 + 2: the addition decides, ties to even.
  TypedValue out;
  // The rounded sum goes to hi and the 1 that rounding dropped to lo, so nothing is lost.
  EXPECT_TRUE(typed_sum(value_of_double(0x1p53), value_of_double(1), 1, out));
  EXPECT_EQ(out.hi, 0x1p53);
  EXPECT_EQ(out.lo, 1);
  // 0.1 - 3 * 0.0333...3 is 1E-22: the bounds on the tails of the two typed values exceed half
  // an ulp of so small a sum, so exact arithmetic has to decide.
  const TypedValue tenth = value_of_decimal(typed("0.1"));
  const TypedValue minus_thirtieth = value_of_decimal(typed("-0.0333333333333333333333"));
  EXPECT_FALSE(typed_sum(tenth, minus_thirtieth, 3, out));
  // 0.1 + 3 * 0.1 = 0.4, decided from the doubles: the double nearest to 0.4.
  ASSERT_TRUE(typed_sum(tenth, tenth, 3, out));
  EXPECT_EQ(out.hi, 0.4);
  EXPECT_FALSE(out.zero);
}

TEST(TypedSum, TheShortSumIsTheGeneralOneWhereverItDecides) {
  struct Sum {
    const char* name;
    TypedValue d, n;
    float K;
    // The expected return value of short_typed_sum, so a case fails also when the shortcut accepts
    // more than it should.
    bool short_decides;
  };
  const TypedValue tenth = value_of_decimal(typed("0.1"));  // a second double beside the first
  // Its hi is short and its lo is 0, so the error bound alone makes the short sum refuse it.
  const TypedValue uncertain{1, 0, 0x1p-60, false};         // an error bound
  // The bit cases sit on the edge of the mask: 1 + 2^-28 leaves the low 24 bits of the double
  // clear, while 1 + 2^-29 sets the highest of them. The smallest product, 2^-500 * 2^-149 =
  // 2^-649, is still a normal double. With K = 0 even an N of 2^501 is accepted, because D is
  // returned before the range is looked at. Where -3 + 2 * 1.5 cancels, the zero flag has to be
  // set as well.
  const Sum sums[] = {
      {"floats", value_of_double(2), value_of_double(3), 0.7f, true},
      {"29 bits times 24 bits", value_of_double(0.1), value_of_double(1 + 0x1p-28), 1 + 0x1p-23f,
       true},
      {"30 bits", value_of_double(0.1), value_of_double(1 + 0x1p-29), 1 + 0x1p-23f, false},
      {"largest N", value_of_double(1), value_of_double(0x1.8p500), 3.4e38f, true},
      {"N too large", value_of_double(1), value_of_double(0x1p501), 1, false},
      {"smallest N, smallest K", value_of_double(0), value_of_double(0x1p-500), 0x1p-149f, true},
      {"N too small", value_of_double(1), value_of_double(0x1p-501), 1, false},
      {"the addition rounds, ties to even", value_of_double(0x1p53), value_of_double(1), 1, true},
      {"the addition cancels", value_of_double(-3), value_of_double(1.5), 2, true},
      {"-0 plus +0", value_of_double(-0.0), value_of_double(0.25), 0x1p-149f, true},
      {"K = 0", tenth, value_of_double(0x1p501), 0, true},
      {"K = -0", value_of_double(-0.0), value_of_double(3), -0.0f, true},
      {"N = -0", tenth, value_of_double(-0.0), 5, true},
      {"D with a second double", tenth, value_of_double(3), 2, false},
      {"N with a second double", value_of_double(1), tenth, 2, false},
      {"N with an error bound", value_of_double(1), uncertain, 2, false},
      {"D with an error bound", uncertain, value_of_double(1), 2, false},
  };
  // Bits are compared because several cases have a D of -0, whose sign == would not check.
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  for (const Sum& c : sums) {
    TypedValue fast{}, general{};
    const bool decided = short_typed_sum(c.d, c.n, c.K, fast);
    EXPECT_EQ(decided, c.short_decides) << c.name;
    // After a refusal there is no result to compare, and the general sum is free to decide or not.
    if (!decided) continue;
    // An assertion that stops the test, since the comparison below means nothing unless the
    // general sum has set its result.
    ASSERT_TRUE(typed_sum(c.d, c.n, c.K, general)) << c.name;
    EXPECT_TRUE(same(fast.hi, general.hi) && same(fast.lo, general.lo) &&
                same(fast.error, general.error) && fast.zero == general.zero)
        << c.name << ": " << fast.hi << " + " << fast.lo << " against " << general.hi << " + "
        << general.lo;
  }
}

}  // namespace
}  // namespace polepath
