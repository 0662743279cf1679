#include "polepath/exact/rounding.h"

#include <cstdint>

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

void endpoints(const arb_t x, fmpq_t low, fmpq_t high) {
  Arf bound;
  arb_get_lbound_arf(bound.v, x, ARF_PREC_EXACT);
  arf_get_fmpq(low, bound.v);
  arb_get_ubound_arf(bound.v, x, ARF_PREC_EXACT);
  arf_get_fmpq(high, bound.v);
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

bool round_value(ExactReal& value, const Deadline& deadline, ShownValue& out) {
  Arb x;
  Fmpq low, high, m, tested;
  bool zero_tested = false;
  bool midpoint_tested = false;
  for (;;) {
    if (deadline.passed()) return false;
    value.ball(x.v);
    if (arb_contains_zero(x.v)) {
      if (!zero_tested) {
        zero_tested = true;
        fmpq_zero(m.v);
        if (value.equals(m.v)) {
          out = {};
          return true;
        }
      }
      if (!value.refine()) return false;
      continue;
    }
    endpoints(x.v, low.v, high.v);
    const ShownValue a = shown_value(low.v);
    const ShownValue b = shown_value(high.v);
    if (a == b) {
      out = a;
      return true;
    }
    // Two neighbours: the ball holds the midpoint between them, which rounds away from zero.
    const bool negative = a.negative;
    const ShownValue inner = magnitude(negative ? b : a);
    const ShownValue outer = magnitude(negative ? a : b);
    if (next_above(inner) == outer) {
      midpoint_above(m.v, inner, negative);
      if (!midpoint_tested || !fmpq_equal(m.v, tested.v)) {
        midpoint_tested = true;
        fmpq_set(tested.v, m.v);
        if (value.equals(m.v)) {
          out = negative ? a : b;
          return true;
        }
      }
    }
    if (!value.refine()) return false;
  }
}

bool round_angle(ExactReal& value, const Deadline& deadline, ShownAngle& out) {
  Arb x;
  Fmpq low, high;
  for (;;) {
    if (deadline.passed()) return false;
    value.ball(x.v);
    endpoints(x.v, low.v, high.v);
    const ShownAngle a = shown_angle(low.v);
    const ShownAngle b = shown_angle(high.v);
    if (a == b) {
      out = a;
      return true;
    }
    if (!value.refine()) return false;
  }
}

}  // namespace polepath::exact
