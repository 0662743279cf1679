/*
 * Checks parse_typed_number and parse_typed_text against tables of answer lines, each with the
 * status it must give. The loops put the line into a SCOPED_TRACE, so a failure names its row.
 * Values are compared only where kOk is expected. The exact decimal value has its own table, since
 * a line such as 1e-50 is 0 as a float but not as an ExactNumber.
 */
#include "console/typed_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace console {
namespace {

struct NumberCase {
  std::string line;
  TypedNumber::Status status;
  float value;
};

void expect_numbers(std::initializer_list<NumberCase> cases) {
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const TypedNumber n = parse_typed_number(c.line);
    EXPECT_EQ(n.status, c.status);
    if (c.status == TypedNumber::kOk) {
      EXPECT_EQ(n.value, c.value);
      // EXPECT_EQ alone would let -0.0 pass, because it compares equal to 0; the sign bit tells
      // them apart.
      EXPECT_FALSE(std::signbit(n.value) && n.value == 0) << "negative zero";
    }
  }
}

constexpr auto kOk = TypedNumber::kOk;
constexpr auto kRedo = TypedNumber::kRedo;
constexpr auto kOverflow = TypedNumber::kOverflow;

TEST(TypedNumber, ReadsOneNumberIgnoringBlanks) {
  expect_numbers({
      {"", kOk, 0},
      {" \t  ", kOk, 0},
      {"12", kOk, 12},
      {"1 2", kOk, 12},
      {"- 1 . 5 e 2", kOk, -150},
      {"\t-7\t", kOk, -7},
      {"+3", kOk, 3},
      {".5", kOk, 0.5f},
      {"5.", kOk, 5},
      {"0.1", kOk, 0.1f},
      {"1E3", kOk, 1000},
      {"2.5e+2", kOk, 250},
      {"1D3", kOk, 1000},
      {"1d-3", kOk, 0.001f},
      {"-0", kOk, 0},
      {"0e99999999999", kOk, 0},
      {"0000000000000000000000001e-2", kOk, 0.01f},
  });
}

TEST(TypedNumber, RoundsTheDecimalTextStraightToFloat) {
  // Just above the midpoint between 1 and the next float: through a double it would land on
  // the midpoint and then round to even, 1.
  expect_numbers({{"1.000000059604644775390625000001", kOk, 1.00000011920928955078125f},
                  {"1.000000059604644775390625", kOk, 1.0f},
                  {"3.4028235e38", kOk, std::numeric_limits<float>::max()}});
}

TEST(TypedNumber, TooSmallReadsAsZeroAndDenormalsAreKept) {
  // In the last row the first nonzero digit follows 400 zeros after the point, so
  // order_of_magnitude gives -400; not being above 0, an out-of-range result reads as 0 and not as
  // overflow.
  expect_numbers({
      {"1e-45", kOk, std::numeric_limits<float>::denorm_min()},
      {"-1e-45", kOk, -std::numeric_limits<float>::denorm_min()},
      {"1e-46", kOk, 0},
      {"-1e-50", kOk, 0},
      {"1e-99999999999", kOk, 0},
      {"0." + std::string(400, '0') + "1", kOk, 0},
  });
}

TEST(TypedNumber, BeyondTheLargestFloatIsOverflow) {
  // The scanned exponent stops growing once it reaches 1,000,000,000, so 1e99999999999 ends at
  // 9,999,999,999 without wrapping. In the last row the mantissa contributes -3 and the exponent
  // 43, which makes 40, above 0 and so an overflow.
  expect_numbers({
      {"1E+39", kOverflow, 0},
      {"-1e39", kOverflow, 0},
      {"3.5e38", kOverflow, 0},
      {"3.40282357e38", kOverflow, 0},
      {"1e99999999999", kOverflow, 0},
      {std::string(400, '9'), kOverflow, 0},
      {"0.0001e0000000000000000000000043", kOverflow, 0},
  });
}

TEST(TypedNumber, LongExponentsAreRead) {
  expect_numbers({{"1e0000000000000000001", kOk, 10}, {"1e-0000000000000000000000001", kOk, 0.1f}});
}

TEST(TypedNumber, AnythingElseIsRedo) {
  // Blanks go before the scan, so "1 - 2" is judged as "1-2". The scan also turns away inf and
  // nan, which from_chars by itself would accept.
  for (const char* line : {"+",   "-",   ".",    "+.",    "-.e1",  "e5",    "1e",   "1E+", "1d -",
                           "--1", "+-1", "1+",   "1.2.3", "1e2.5", "1e2e3", "1,2",  ",",   "abc",
                           "1a",  "x1",  "0x10", "inf",   "nan",   "1 - 2", "\"1\""}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(parse_typed_number(line).status, kRedo);
  }
}

struct TextCase {
  std::string line;
  TypedText::Status status;
  std::string text;
};

TEST(TypedText, UnquotedAndQuotedLines) {
  // Only a quote that comes first on the line opens a quoted text, and the next quote closes it; a
  // third one, as in "x"", is then a stray character.
  const TextCase cases[] = {
      {"", TypedText::kOk, ""},
      {" \t ", TypedText::kOk, ""},
      {"  hello world \t", TypedText::kOk, "hello world"},
      {"say \"hi\"", TypedText::kOk, "say \"hi\""},
      {"a,b", TypedText::kRedo, ""},
      {"  \"a, b \"  ", TypedText::kOk, "a, b "},
      {"\"\"", TypedText::kOk, ""},
      {"\"x\" y", TypedText::kRedo, ""},
      {"\"x\",", TypedText::kRedo, ""},
      {"\"x\"\"", TypedText::kRedo, ""},
      // No closing quote: to the end of the line, trailing blanks dropped.
      {" \"open, text \t", TypedText::kOk, "open, text"},
      {"\"", TypedText::kOk, ""},
      {"  Wurzelortskurve \xC2\xB5 \xE2\x82\xAC  ", TypedText::kOk,
       "Wurzelortskurve \xC2\xB5 \xE2\x82\xAC"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const TypedText t = parse_typed_text(c.line);
    EXPECT_EQ(t.status, c.status);
    if (c.status == TypedText::kOk) {
      EXPECT_EQ(t.text, c.text);
    }
  }
}

TEST(TypedNumber, KeepsTheExactValueOfTheText) {
  struct ExactCase {
    std::string line;
    bool negative;
    std::string digits;
    std::int64_t exponent;
  };
  // For "-1 2.50" the digits 1250 start with exponent -2; dropping the final zero leaves 125 and
  // -1. The limit applies to the value, not to the written exponent: 2.5D-400 is just inside,
  // while the last row falls outside although -380 alone would fit.
  const ExactCase cases[] = {
      {"0.1", false, "1", -1},
      {"-1 2.50", true, "125", -1},
      {"1500", false, "15", 2},
      {"000.00700e3", false, "7", 0},
      {"1e-50", false, "1", -50},  // 0 as a float, exact all the same
      {"-2.5D-400", true, "25", -401},
      {"3.40e38", false, "34", 37},
      {"0", false, "", 0},
      {"-0.000", false, "", 0},
      {"", false, "", 0},
      {"1e-401", false, "", 0},  // beyond the exact exponents: the float's 0
      {"0.000000000000000000000000000001e-380", false, "", 0},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE("line [" + c.line + "]");
    const TypedNumber n = parse_typed_number(c.line);
    ASSERT_EQ(n.status, kOk);
    // The parentheses keep the commas between the braces from splitting the macro's arguments.
    EXPECT_EQ(n.exact, (ExactNumber{c.negative, c.digits, c.exponent}));
  }
}

}  // namespace
}  // namespace console
