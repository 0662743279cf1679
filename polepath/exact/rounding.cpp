#include "polepath/exact/rounding.h"

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace polepath::exact {

namespace {

// q * 10^places, exactly.
void scale_by_ten(fmpq_t out, const fmpq_t q, slong places) {
  Fmpz power;
  fmpz_ui_pow_ui(power.v, 10, static_cast<ulong>(places < 0 ? -places : places));
  if (places >= 0) {
    fmpq_mul_fmpz(out, q, power.v);
  } else {
    fmpq_div_fmpz(out, q, power.v);
  }
}

// floor(q + 1/2) for q >= 0: q rounded half away from zero.
void round_half_up(fmpz_t out, const fmpq_t q) {
  Fmpq half;
  fmpq_set_si(half.v, 1, 2);
  fmpq_add(half.v, half.v, q);
  fmpz_fdiv_q(out, fmpq_numref(half.v), fmpq_denref(half.v));
}

int compare_with(const fmpq_t q, slong n) {
  Fmpq c;
  fmpq_set_si(c.v, n, 1);
  return fmpq_cmp(q, c.v);
}

// The magnitude of the next shown value above v (v not zero).
ShownValue next_above(const ShownValue& v) {
  if (v.digits == 9999) return {false, 1000, v.exponent + 1};
  return {false, v.digits + 1, v.exponent};
}

ShownValue magnitude(ShownValue v) {
  v.negative = false;
  return v;
}

// (digits + 1/2) * 10^(exponent - 3), the midpoint above the magnitude v, with the sign.
void midpoint_above(fmpq_t out, const ShownValue& v, bool negative) {
  fmpq_set_si(out, 2 * static_cast<slong>(v.digits) + 1, 2);
  scale_by_ten(out, out, static_cast<slong>(v.exponent) - 3);
  if (negative) fmpq_neg(out, out);
}

template <typename T>
T nearest_of_arf(const arf_t x) {
  mpfr_t t;
  mpfr_init2(t, arf_bits(x) < 2 ? 2 : arf_bits(x));
  arf_get_mpfr(t, x, MPFR_RNDN);
  T v;
  if constexpr (std::is_same_v<T, float>) {
    v = mpfr_get_flt(t, MPFR_RNDN);
  } else {
    v = mpfr_get_d(t, MPFR_RNDN);
  }
  mpfr_clear(t);
  return v;
}

}  // namespace

ShownValue shown_value(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  Fmpq a, t;
  fmpq_abs(a.v, q);
  // log10 |q| from the sizes of numerator and denominator, then set exactly.
  const slong bits = static_cast<slong>(fmpz_bits(fmpq_numref(a.v))) -
                     static_cast<slong>(fmpz_bits(fmpq_denref(a.v)));
  slong exponent = static_cast<slong>(static_cast<double>(bits) * 0.30102999566398120);
  scale_by_ten(t.v, a.v, 3 - exponent);
  while (compare_with(t.v, 10000) >= 0) {
    exponent++;
    scale_by_ten(t.v, a.v, 3 - exponent);
  }
  while (compare_with(t.v, 1000) < 0) {
    exponent--;
    scale_by_ten(t.v, a.v, 3 - exponent);
  }
  Fmpz digits;
  round_half_up(digits.v, t.v);
  ShownValue v{fmpq_sgn(q) < 0, static_cast<int>(fmpz_get_si(digits.v)),
               static_cast<std::int32_t>(exponent)};
  if (v.digits == 10000) {
    v.digits = 1000;
    v.exponent++;
  }
  return v;
}

ShownAngle shown_angle(const fmpq_t degrees) {
  Fmpq a;
  fmpq_abs(a.v, degrees);
  scale_by_ten(a.v, a.v, 3);
  Fmpz thousandths;
  round_half_up(thousandths.v, a.v);
  return {fmpq_sgn(degrees) < 0, static_cast<std::int32_t>(fmpz_get_si(thousandths.v))};
}

ShownValue negated(const ShownValue& v) {
  ShownValue r = v;
  if (r.digits != 0) r.negative = !r.negative;
  return r;
}

ShownAngle negated(const ShownAngle& a) {
  return {!a.negative, a.thousandths};
}

double nearest_double_of_arf(const arf_t x) {
  return nearest_of_arf<double>(x);
}

float nearest_float_of_arf(const arf_t x) {
  return nearest_of_arf<float>(x);
}

double nearest_double(ExactReal& value) {
  Arb x;
  value.ball(x.v);
  return arf_get_d(arb_midref(x.v), ARF_RND_NEAR);
}

double nearest_double(const fmpq_t q) {
  Arb x;
  arb_set_fmpq(x.v, q, 2 * kFirstPrecision);
  return arf_get_d(arb_midref(x.v), ARF_RND_NEAR);
}

namespace {

// How a kind of shown number is rounded: the shown form of a ball's end, whether the value is
// tested against zero exactly (its ball may hold zero for ever), and the tie between two
// neighbouring shown numbers a and b (the midpoint in m, and what it rounds to; false when a
// and b are not neighbours); no tie for numbers never halfway between two shown ones.
template <typename Shown>
struct Rounding {
  Shown (*shown)(const arf_t end);
  bool zero_tested;
  bool (*tie)(const Shown& a, const Shown& b, fmpq_t m, Shown& at_tie);
};

// The one rounding of an exact real: its ball tightened until both ends round alike, a ball
// that holds zero or the midpoint between two shown numbers settled by an exact test of the
// value against that number (each number tested once), never by refinement alone.
template <typename Shown>
bool round_exactly(ExactReal& value, const Deadline& deadline, const Rounding<Shown>& rounding,
                   Shown& out) {
  Arb x;
  Arf low, high;
  Fmpq m, tested;
  bool zero_tested = false;
  bool midpoint_tested = false;
  Shown at_tie{};
  for (;;) {
    if (deadline.passed()) return false;
    value.ball(x.v);
    // A ratio whose divisor's ball still holds zero: its ends cannot be rounded yet.
    if (!arb_is_finite(x.v)) {
      if (!value.refine()) return false;
      continue;
    }
    if (rounding.zero_tested && arb_contains_zero(x.v)) {
      if (!zero_tested) {
        zero_tested = true;
        fmpq_zero(m.v);
        if (value.equals(m.v)) {
          arf_zero(low.v);
          out = rounding.shown(low.v);
          return true;
        }
      }
      if (!value.refine()) return false;
      continue;
    }
    arb_get_lbound_arf(low.v, x.v, ARF_PREC_EXACT);
    arb_get_ubound_arf(high.v, x.v, ARF_PREC_EXACT);
    const Shown a = rounding.shown(low.v);
    const Shown b = rounding.shown(high.v);
    if (a == b) {
      out = a;
      return true;
    }
    if (rounding.tie != nullptr && rounding.tie(a, b, m.v, at_tie)) {
      if (!midpoint_tested || !fmpq_equal(m.v, tested.v)) {
        midpoint_tested = true;
        fmpq_set(tested.v, m.v);
        if (value.equals(m.v)) {
          out = at_tie;
          return true;
        }
      }
    }
    if (!value.refine()) return false;
  }
}

// Two neighbouring shown values hold the midpoint between them, which rounds away from zero.
bool value_tie(const ShownValue& a, const ShownValue& b, fmpq_t m, ShownValue& at_tie) {
  const bool negative = a.negative;
  const ShownValue inner = magnitude(negative ? b : a);
  const ShownValue outer = magnitude(negative ? a : b);
  if (next_above(inner) != outer) return false;
  midpoint_above(m, inner, negative);
  at_tie = negative ? a : b;
  return true;
}

// Two neighbouring floats hold the midpoint between them, which rounds to the even one.
bool float_tie(const float& a, const float& b, fmpq_t m, float& at_tie) {
  if (std::isinf(a) || std::isinf(b) || std::nextafter(a, b) != b) return false;
  set_double(m, (static_cast<double>(a) + static_cast<double>(b)) / 2);
  at_tie = (std::bit_cast<std::uint32_t>(a) & 1) == 0 ? a : b;
  return true;
}

template <typename Shown, Shown (*shown)(const fmpq_t)>
Shown shown_of_end(const arf_t end) {
  Fmpq q;
  arf_get_fmpq(q.v, end);
  return shown(q.v);
}

constexpr Rounding<ShownValue> kValues = {&shown_of_end<ShownValue, &shown_value>, true,
                                          &value_tie};
// An angle here is never exactly zero nor halfway between two shown angles (round_angle).
constexpr Rounding<ShownAngle> kAngles = {&shown_of_end<ShownAngle, &shown_angle>, false, nullptr};
// A float's ball that holds zero has ends that round to 0 once it is narrow enough.
constexpr Rounding<float> kFloats = {&nearest_float_of_arf, false, &float_tie};

}  // namespace

bool round_float(ExactReal& value, const Deadline& deadline, float& out) {
  if (!round_exactly(value, deadline, kFloats, out)) return false;
  if (out == 0) out = 0.0f;
  return true;
}

bool round_value(ExactReal& value, const Deadline& deadline, ShownValue& out) {
  return round_exactly(value, deadline, kValues, out);
}

bool round_angle(ExactReal& value, const Deadline& deadline, ShownAngle& out) {
  return round_exactly(value, deadline, kAngles, out);
}

}  // namespace polepath::exact
