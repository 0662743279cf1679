#include "stabcheck/element_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "console/number_format.h"

namespace stabcheck {
namespace {

mpq_class power_of_ten(long e) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
  return e < 0 ? mpq_class(1, p) : mpq_class(p);
}

TEST(ElementText, RoundsTheExactValueHalfAwayFromZeroToFourDigits) {
  struct Case {
    const char* name;
    mpq_class value;
    const char* text;
  };
  const Case cases[] = {
      {"zero", 0, "   0.000E+00 "},
      {"one", 1, "   1.000E+00 "},
      {"negative", -1200000, "  -1.200E+06 "},
      {"two thirds", mpq_class(2, 3), "   6.667E-01 "},
      // Exact ties, which a float nearby would round either way.
      {"tie up", mpq_class(12345, 10000), "   1.235E+00 "},
      {"negative tie", mpq_class(-12345, 100000000), "  -1.235E-04 "},
      {"just below a tie", mpq_class(123449999, 100000000), "   1.234E+00 "},
      {"carry into the exponent", mpq_class(99995, 10000), "   1.000E+01 "},
      {"carry to E+00", mpq_class(99995, 100000), "   1.000E+00 "},
      // Beyond and below the float range: the exponent takes three digits.
      {"1E+50", power_of_ten(50), "   1.000E+50 "},
      {"-3E+200", -3 * power_of_ten(200), "  -3.000E+200 "},
      {"below the smallest float", 5 * power_of_ten(-150), "   5.000E-150 "},
      {"1E-50", power_of_ten(-50), "   1.000E-50 "},
  };
  for (const Case& c : cases) EXPECT_EQ(element_text(c.value), c.text) << c.name;
}

// Within the float range, and for a float's own value, the text is the console's mask.
TEST(ElementText, MatchesTheMaskForFloats) {
  const float values[] = {1.0f,      -22.0f,  8.125E-06f, 1E-05f,
                          -1.2E+06f, 3.0e38f, 1e-38f,     1e-45f,
                          0.3f,      -0.7f,   1234.5f,    std::numeric_limits<float>::max()};
  for (float v : values) {
    EXPECT_EQ(element_text(mpq_class(static_cast<double>(v))),
              console::format_using("  ##.###^^^^ ", v))
        << v;
  }
}

}  // namespace
}  // namespace stabcheck
