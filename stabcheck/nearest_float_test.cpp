/*
 * Checks nearest_float on exact rationals, mostly built from powers of two so that ties and range
 * limits are hit precisely. One test covers values that round to a float, the other values that
 * round beyond the largest.
 */
#include "stabcheck/nearest_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stabcheck {
namespace {

// 2^e as an exact rational.
mpq_class power_of_two(long e) {
  mpq_class q = 1;
  if (e >= 0) {
    // Shifting just one side of 1/1 leaves the fraction in lowest terms, so it needs no
    // canonicalize call.
    mpz_mul_2exp(q.get_num_mpz_t(), q.get_num_mpz_t(), e);
  } else {
    mpz_mul_2exp(q.get_den_mpz_t(), q.get_den_mpz_t(), -e);
  }
  return q;
}

TEST(NearestFloat, RoundsToNearestWithTiesToEven) {
  const float largest = std::numeric_limits<float>::max();
  struct Case {
    const char* name;
    mpq_class value;
    float expected;
  };
  const Case cases[] = {
      {"zero", 0, 0.0f},
      {"a float itself", mpq_class(static_cast<double>(1E-05f)), 1E-05f},
      {"one third", mpq_class(1, 3), 1.0f / 3.0f},
      {"minus two thirds", mpq_class(-2, 3), -2.0f / 3.0f},
      {"a tie rounds to the even neighbour below", 1 + power_of_two(-24), 1.0f},
      {"a tie rounds to the even neighbour above", 1 + 3 * power_of_two(-24), 1 + 0x1p-22f},
      // Rounded first to double, the value would become the tie and go down.
      {"just above a tie", 1 + power_of_two(-24) + power_of_two(-80), 1 + 0x1p-23f},
      {"subnormal", 3 * power_of_two(-150), 0x1p-148f},
      {"half the smallest subnormal", power_of_two(-150), 0.0f},
      {"the largest float", mpq_class(static_cast<double>(largest)), largest},
      {"just below the halfway point to 2^128", power_of_two(128) - power_of_two(103) - 1, largest},
  };
  for (const Case& c : cases) {
    // No case expects -7, so a call that returned true without writing result would fail the
    // comparison.
    float result = -7.0f;
    ASSERT_TRUE(nearest_float(c.value, result)) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

TEST(NearestFloat, BeyondTheLargestFloatIsRefused) {
  // The first value is halfway between the largest float, 2^128 - 2^104, and 2^128: m is the odd
  // 2^24 - 1, so the tie rounds up to 2^24 and out of range.
  for (const mpq_class& value : {mpq_class(power_of_two(128) - power_of_two(103)),
                                 mpq_class(-power_of_two(128)), mpq_class(power_of_two(200))}) {
    float result = -7.0f;
    EXPECT_FALSE(nearest_float(value, result)) << value.get_str();
    EXPECT_EQ(result, -7.0f);
  }
}

}  // namespace
}  // namespace stabcheck
