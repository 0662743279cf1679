#include "console/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "console/decimal.h"
#include "console/typed_input.h"

namespace console {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

struct Case {
  float value;
  const char* text;
};

void expect_all(const char* mask, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    EXPECT_EQ(mask ? format_using(mask, c.value) : format_free(c.value), c.text);
  }
}

TEST(FreeFormat, PlainAndExponentForms) {
  expect_all(nullptr, {
                          {0.5f, " .5 "},
                          {100, " 100 "},
                          {1.5f, " 1.5 "},
                          {-1.5f, "-1.5 "},
                          {1200000, " 1200000 "},
                          {1234567, " 1234567 "},
                          {0.1234567f, " .1234567 "},
                          {1e-7f, " .0000001 "},
                          {10000000, " 1E+07 "},
                          {12345670, " 1.234567E+07 "},
                          {12345678, " 1.234568E+07 "},
                          {0.000000015f, " 1.5E-08 "},
                          {-1.5e-8f, "-1.5E-08 "},
                          {0.00000012f, " 1.2E-07 "},
                          {1e-8f, " 1E-08 "},
                          {0.01234567f, " 1.234567E-02 "},
                          {kDenormMin, " 1.401298E-45 "},
                          {-kMax, "-3.402823E+38 "},
                      });
}

TEST(FreeFormat, ZeroOfEitherSignHasBlankSign) {
  expect_all(nullptr, {{0.0f, " 0 "}, {-0.0f, " 0 "}});
}

TEST(FreeFormat, RoundsTheExactValueHalfAwayFromZero) {
  expect_all(nullptr, {
                          {1.0f / 3, " .3333333 "},
                          {2.0f / 3, " .6666667 "},
                          {-2.0f / 3, "-.6666667 "},
                          // Exact ties at the 8th digit; half-even would keep ...6 and ...8.
                          {12345685, " 1.234569E+07 "},
                          {1048576.5f, " 1048577 "},
                          {-1048576.5f, "-1048577 "},
                          // 0.99999994...: below the tie, so no carry into 1.
                          {0.99999996f, " .9999999 "},
                          // 9999999.5f is 1E7; 1e11f is 99999997952, which carries into 1E+11.
                          {9999999.5f, " 1E+07 "},
                          {1e11f, " 1E+11 "},
                          // 0.1f is 0.100000001490116...: the exact value, not a short decimal.
                          {0.1f, " .1 "},
                      });
}

// Over a wide sample of bit patterns: at most 14 characters, a text the console's own reader
// takes, and within half a unit of the 7th significant digit of the exact value.
TEST(FreeFormat, AnyFiniteFloatFitsAndReadsBack) {
  for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 7919) {
    for (float value : {std::bit_cast<float>(static_cast<std::uint32_t>(bits)),
                        -std::bit_cast<float>(static_cast<std::uint32_t>(bits))}) {
      const std::string text = format_free(value);
      ASSERT_LE(text.size(), 14u) << text;
      ASSERT_EQ(text.back(), ' ') << text;
      ASSERT_EQ(parse_typed_number(text).status, TypedNumber::kOk) << text;
      const double read = std::strtod(text.c_str(), nullptr);
      ASSERT_LE(std::fabs(read - value), 5.0000001e-7 * std::fabs(static_cast<double>(value)))
          << text;
    }
  }
}

TEST(FixedMask, ThreeDecimalsRightAligned) {
  expect_all("####.###", {
                             {0.5f, "   0.500"},
                             {123.456f, " 123.456"},
                             {9999.999f, "9999.999"},
                             {-999.999f, "-999.999"},
                             {1e-7f, "   0.000"},
                             {0.0f, "   0.000"},
                             {-0.0f, "   0.000"},
                             // A negative value keeps its minus even when it rounds to zero.
                             {-0.0001f, "  -0.000"},
                             // Exact ties in binary, rounded away from zero.
                             {1.0625f, "   1.063"},
                             {0.0625f, "   0.063"},
                             {-2.0625f, "  -2.063"},
                             // 999.9995f is 999.99951171875.
                             {999.9995f, "1000.000"},
                         });
}

TEST(FixedMask, TooWideIsPrintedInFullAfterPercent) {
  expect_all("####.###", {
                             {12345.678f, "%12345.678"},
                             {-1234.5f, "%-1234.500"},
                             {9999.9996f, "%10000.000"},
                             // Fits before rounding, not after.
                             {-999.9995f, "%-1000.000"},
                             {1e11f, "%99999997952.000"},
                             {kMax, "%340282346638528859811704183484516925440.000"},
                         });
}

TEST(ExponentMask, FourDigitsAndTwoDigitExponent) {
  expect_all("##.###^^^^", {
                               {123.456f, " 1.235E+02"},
                               {0.5f, " 5.000E-01"},
                               {-1e-10f, "-1.000E-10"},
                               {0.0f, " 0.000E+00"},
                               {-0.0f, " 0.000E+00"},
                               {9.9996f, " 1.000E+01"},
                               {1.0625f, " 1.063E+00"},
                               {-1.0625f, "-1.063E+00"},
                               {kDenormMin, " 1.401E-45"},
                               {-kMax, "-3.403E+38"},
                           });
  expect_all("  ##.###^^^^ ", {{123.456f, "   1.235E+02 "}, {-0.0625f, "  -6.250E-02 "}});
}

TEST(Masks, UnknownMaskAndNonFiniteValuesAreMarked) {
  expect_all("###", {{100, "% 100 "}});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  expect_all(nullptr, {{inf, "% inf "}, {-inf, "%-inf "}, {nan, "% nan "}});
  for (const char* mask : {"####.###", "##.###^^^^", "  ##.###^^^^ "}) {
    SCOPED_TRACE(mask);
    expect_all(mask, {{inf, "%inf"}, {-inf, "%-inf"}, {nan, "%nan"}});
  }
}

// glibc prints a double's exact expansion when asked for enough digits; every float widens
// exactly, and no float has more than 112 significant digits.
TEST(ExactDecimal, MatchesTheFullExpansionOfPrintf) {
  for (std::uint64_t bits = 1; bits < 0x7F800000u; bits += 104729) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    char printed[160];
    std::snprintf(printed, sizeof printed, "%.119e", static_cast<double>(value));
    const std::string text = printed;
    const std::size_t e = text.find('e');
    std::string expected = text.substr(0, 1) + text.substr(2, e - 2);
    expected.erase(expected.find_last_not_of('0') + 1);

    const Decimal d = exact_decimal(value);
    std::string digits;
    for (int i = 0; i < d.count; ++i) digits += static_cast<char>('0' + d.digits[i]);
    ASSERT_EQ(digits, expected) << printed;
    ASSERT_EQ(d.exponent, std::atoi(text.c_str() + e + 1)) << printed;
  }
}

// A double goes through the masks from its own digits, rounded once: a value just below a
// tie does not round up as its float would, a value beyond the float range keeps its
// digits, and every float prints as format_using prints it.
TEST(DoubleMasks, RoundOnceFromTheDoublesOwnDigits) {
  struct DoubleCase {
    const char* mask;
    double value;
    const char* text;
  };
  const DoubleCase cases[] = {
      {"####.###", 0.0625 - 1e-12, "   0.062"},  // its float is 0.0625, shown as 0.063
      {"####.###", 0.0625, "   0.063"},
      {"####.###", -1e-9, "  -0.000"},
      {"####.###", -0.0, "   0.000"},
      {"####.###", 12345.6786, "%12345.679"},
      {"##.###^^^^", 3e38 * std::sqrt(2.0), " 4.243E+38"},
      {"##.###^^^^", 9.99951e-45, " 1.000E-44"},
      {"##.###^^^^", -1e100, "-1.000E+100"},
      {"##.###^^^^", 1e-300, " 1.000E-300"},
      {"  ##.###^^^^ ", 0.5, "   5.000E-01 "},
      {"##.###^^^^", std::numeric_limits<double>::infinity(), "%inf"},
      {"#.#", 0.5, "% .5 "},
  };
  for (const DoubleCase& c : cases) EXPECT_EQ(format_using_double(c.mask, c.value), c.text);
  EXPECT_EQ(format_using("####.###", static_cast<float>(0.0625 - 1e-12)), "   0.063");
  for (std::uint64_t bits = 1; bits < 0x7F800000u; bits += 2097143) {
    for (const float value : {std::bit_cast<float>(static_cast<std::uint32_t>(bits)),
                              -std::bit_cast<float>(static_cast<std::uint32_t>(bits))}) {
      for (const char* mask : {"####.###", "##.###^^^^", "  ##.###^^^^ "})
        ASSERT_EQ(format_using_double(mask, value), format_using(mask, value)) << value;
    }
  }
}

// The first 120 digits of a double's exact expansion, cut off, not rounded.
TEST(LeadingDecimal, FirstDigitsOfTheFullExpansionOfPrintf) {
  for (std::uint64_t bits = 1; bits < 0x7FF0000000000000u; bits += 0x0003A1B2C3D4E5F1u) {
    const double value = std::bit_cast<double>(bits);
    char printed[900];
    std::snprintf(printed, sizeof printed, "%.800e", value);
    const std::string text = printed;
    const std::size_t e = text.find('e');
    std::string expected = (text.substr(0, 1) + text.substr(2, e - 2)).substr(0, 120);
    expected.erase(expected.find_last_not_of('0') + 1);

    const Decimal d = leading_decimal(value);
    std::string digits;
    for (int i = 0; i < d.count; ++i) digits += static_cast<char>('0' + d.digits[i]);
    ASSERT_EQ(digits, expected) << printed;
    ASSERT_EQ(d.exponent, std::atoi(text.c_str() + e + 1)) << printed;
  }
}

}  // namespace
}  // namespace console
