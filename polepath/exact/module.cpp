// The exact module: every call into FLINT and Arb is in this file (FLINT 3 takes Arb in, so the
// two move together); the program loads it through loader.cpp. Typed numbers become exact
// rationals (rational/, then fmpq), the typed
// polynomial an integer polynomial split by squarefree factorisation (fmpz_poly_factor), and
// its roots come from Arb's certified isolation, refined until each part's float is decided.
#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <mpfr.h>

#include <array>
#include <cmath>

#include "polepath/exact/exact_functions.h"
#include "polepath/exact/newton_polygon.h"
#include "rational/typed_rational.h"

namespace polepath {

namespace {

using console::ExactNumber;

// Working precisions: from the first, doubled until every rounding is decided; the last is far
// beyond any root separation of a typed polynomial and only guards against a loop without end.
constexpr slong kFirstPrecision = 64;
constexpr slong kLastPrecision = slong{1} << 18;

// RAII holders of the FLINT and Arb types used here.
struct Rational {
  fmpq_t q;
  Rational() { fmpq_init(q); }
  ~Rational() { fmpq_clear(q); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
};

struct Integer {
  fmpz_t z;
  Integer() { fmpz_init(z); }
  ~Integer() { fmpz_clear(z); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;
};

struct Ball {
  arb_t x;
  Ball() { arb_init(x); }
  ~Ball() { arb_clear(x); }
  Ball(const Ball&) = delete;
  Ball& operator=(const Ball&) = delete;
};

struct Float {
  arf_t x;
  Float() { arf_init(x); }
  ~Float() { arf_clear(x); }
  Float(const Float&) = delete;
  Float& operator=(const Float&) = delete;
};

// The typed decimal exactly.
void set_exact(fmpq_t q, const ExactNumber& x) {
  const mpq_class value = rational::typed_rational(x);
  fmpq_set_mpq(q, value.get_mpq_t());
}

// A double's value exactly.
void set_double(fmpq_t q, double v) {
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);
  Integer m;
  fmpz_set_si(m.z, static_cast<slong>(std::ldexp(mantissa, 53)));
  fmpq_set_fmpz(q, m.z);
  exponent -= 53;
  if (exponent >= 0) {
    fmpq_mul_2exp(q, q, static_cast<flint_bitcnt_t>(exponent));
  } else {
    fmpq_div_2exp(q, q, static_cast<flint_bitcnt_t>(-exponent));
  }
}

void set_gain(fmpq_t q, const ExactGain& K) {
  if (K.typed != nullptr) {
    set_exact(q, *K.typed);
  } else {
    set_double(q, K.value);
  }
}

// The nearest double and the nearest float to an arf, both exactly rounded (ties to even,
// subnormals and overflow as the formats have them).
double nearest_double_of_arf(const arf_t x) {
  mpfr_t t;
  mpfr_init2(t, arf_bits(x) < 2 ? 2 : arf_bits(x));
  arf_get_mpfr(t, x, MPFR_RNDN);
  const double v = mpfr_get_d(t, MPFR_RNDN);
  mpfr_clear(t);
  return v;
}

float nearest_float_of_arf(const arf_t x) {
  mpfr_t t;
  mpfr_init2(t, arf_bits(x) < 2 ? 2 : arf_bits(x));
  arf_get_mpfr(t, x, MPFR_RNDN);
  const float v = mpfr_get_flt(t, MPFR_RNDN);
  mpfr_clear(t);
  return v;
}

// The double nearest to the rational q.
double nearest_double_of_rational(const fmpq_t q) {
  Ball b;
  Float bound;
  for (slong prec = kFirstPrecision;; prec *= 2) {
    arb_set_fmpq(b.x, q, prec);
    arb_get_lbound_arf(bound.x, b.x, prec);
    const double low = nearest_double_of_arf(bound.x);
    arb_get_ubound_arf(bound.x, b.x, prec);
    const double high = nearest_double_of_arf(bound.x);
    if (low == high) return low;
    if (prec >= kLastPrecision) return nearest_double_of_arf(arb_midref(b.x));
  }
}

TypedValue value_of_rational(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  TypedValue v;
  v.zero = false;
  v.hi = nearest_double_of_rational(q);
  Rational rest, part;
  set_double(part.q, v.hi);
  fmpq_sub(rest.q, q, part.q);
  if (fmpq_is_zero(rest.q)) return v;
  v.lo = nearest_double_of_rational(rest.q);
  set_double(part.q, v.lo);
  fmpq_sub(rest.q, rest.q, part.q);
  if (fmpq_is_zero(rest.q)) return v;
  Ball b;
  Float bound;
  arb_set_fmpq(b.x, rest.q, 64);
  arb_get_abs_ubound_arf(bound.x, b.x, 64);
  v.error = arf_get_d(bound.x, ARF_RND_UP);
  return v;
}

TypedValue value_of_decimal(const ExactNumber& x) {
  Rational q;
  set_exact(q.q, x);
  return value_of_rational(q.q);
}

void set_coefficient(fmpq_t c, const ExactNumber& d, const ExactNumber& n, const fmpq_t K) {
  Rational term;
  set_exact(c, d);
  set_exact(term.q, n);
  fmpq_mul(term.q, term.q, K);
  fmpq_add(c, c, term.q);
}

TypedValue typed_coefficient(const ExactNumber& d, const ExactNumber& n, const ExactGain& K) {
  Rational gain, c;
  set_gain(gain.q, K);
  set_coefficient(c.q, d, n, gain.q);
  return value_of_rational(c.q);
}

// The float nearest to the value in the ball, when the ball decides it: both ends round to the
// same float, or the ball lies within 2^-100 (relative) of the midpoint between two floats.
bool decided_float(const arb_t x, slong prec, float& out) {
  Float low, high;
  arb_get_lbound_arf(low.x, x, prec);
  arb_get_ubound_arf(high.x, x, prec);
  const float a = nearest_float_of_arf(low.x);
  const float b = nearest_float_of_arf(high.x);
  if (a == b) {
    out = a == 0 ? 0.0f : a;
    return true;
  }
  if (std::nextafter(a, b) != b || std::isinf(a) || std::isinf(b)) return false;
  // Midpoint of the two floats, exactly, and the ball's distance from it.
  Ball m;
  arb_set_d(m.x, (static_cast<double>(a) + static_cast<double>(b)) / 2);
  Float reach;
  arb_get_abs_ubound_arf(reach.x, x, prec);  // |value| <= reach
  arb_sub(m.x, x, m.x, prec);
  Float distance;
  arb_get_abs_ubound_arf(distance.x, m.x, prec);
  arf_mul_2exp_si(reach.x, reach.x, -100);
  if (arf_cmp(distance.x, reach.x) > 0) return false;
  out = nearest_float_of_arf(arb_midref(x));
  return true;
}

// The float parts of every root in `r` (d roots, each real one with an imaginary part exactly
// 0), when the balls decide them all.
bool decided_parts(acb_srcptr r, slong d, slong prec, std::array<float, kMaxDegree>& re,
                   std::array<float, kMaxDegree>& im) {
  for (slong i = 0; i < d; ++i) {
    if (!decided_float(acb_realref(r + i), prec, re[i])) return false;
    if (!acb_is_real(r + i) && !decided_float(acb_imagref(r + i), prec, im[i])) return false;
  }
  return true;
}

// Arb's iteration from the Newton polygon's starts, validated as arb_fmpz_poly_complex_roots
// validates its own: every root isolated in a ball of its own, and the balls that meet the real
// axis proven to hold real roots (sign changes of f between them, and their count of the
// degree's parity), their imaginary parts then set to exactly 0. False when that has not
// decided every part's float by the last precision tried here.
bool roots_from_polygon_starts(const fmpz_poly_t f, acb_ptr r, std::array<float, kMaxDegree>& re,
                               std::array<float, kMaxDegree>& im) {
  constexpr slong kFastLastPrecision = 4096;
  const slong d = fmpz_poly_degree(f);
  acb_ptr starts = _acb_vec_init(d);
  newton_polygon_starts(starts, f);
  acb_poly_t p;
  acb_poly_init(p);
  bool decided = false;
  for (slong prec = kFirstPrecision; !decided && prec <= kFastLastPrecision; prec *= 2) {
    acb_poly_set_fmpz_poly(p, f, prec);
    const slong maxiter = 4 * d + 64 < prec ? 4 * d + 64 : prec;
    // From the Newton polygon first, then on from the last midpoints.
    const acb_srcptr from = prec == kFirstPrecision ? starts : r;
    if (_acb_poly_find_roots(r, p->coeffs, from, d + 1, maxiter, prec) < d) continue;
    if (!acb_poly_validate_real_roots(r, p, prec)) continue;
    for (slong i = 0; i < d; ++i) {
      if (arb_contains_zero(acb_imagref(r + i))) arb_zero(acb_imagref(r + i));
    }
    decided = decided_parts(r, d, prec, re, im);
  }
  acb_poly_clear(p);
  _acb_vec_clear(starts, d);
  return decided;
}

// The roots of one squarefree integer factor, each `times` times, into `roots`; false when a
// root lies beyond the float range. The Newton polygon's starts settle nearly every factor
// quickly; arb_fmpz_poly_complex_roots at doubling precisions settles any other.
bool add_factor_roots(const fmpz_poly_t f, slong times, RoundedRoots& roots) {
  const slong d = fmpz_poly_degree(f);
  acb_ptr r = _acb_vec_init(d);
  std::array<float, kMaxDegree> re{}, im{};
  bool decided = roots_from_polygon_starts(f, r, re, im);
  for (slong prec = kFirstPrecision; !decided && prec <= kLastPrecision; prec *= 2) {
    arb_fmpz_poly_complex_roots(r, f, 0, prec);
    decided = decided_parts(r, d, prec, re, im);
  }
  bool finite = true;
  for (slong i = 0; i < d; ++i) {
    const bool real = acb_is_real(r + i);
    const bool upper = !real && arb_is_positive(acb_imagref(r + i));
    if (!std::isfinite(re[i]) || (upper && !std::isfinite(im[i]))) finite = false;
    for (slong t = 0; t < times; ++t) {
      if (real) {
        roots.real[roots.reals++] = re[i];
      } else if (upper) {
        roots.pair_re[roots.pairs] = re[i];
        roots.pair_im[roots.pairs] = im[i];
        roots.pairs++;
      }
    }
  }
  _acb_vec_clear(r, d);
  return finite;
}

RootsOutcome typed_roots(const ExactNumber* cd, const ExactNumber* cn, int count,
                         const ExactGain& K, RoundedRoots& roots) {
  roots = {};
  Rational gain, c;
  set_gain(gain.q, K);
  fmpq_poly_t p;
  fmpq_poly_init(p);
  for (int i = 0; i < count; ++i) {
    set_coefficient(c.q, cd[i], cn[i], gain.q);
    fmpq_poly_set_coeff_fmpq(p, i, c.q);
  }
  RootsOutcome outcome = RootsOutcome::kRoots;
  if (fmpq_poly_degree(p) < 1) {
    outcome = RootsOutcome::kNoRoots;
  } else {
    fmpq_poly_get_coeff_fmpq(c.q, p, 0);
    while (fmpq_is_zero(c.q)) {
      roots.zeros++;
      fmpq_poly_get_coeff_fmpq(c.q, p, roots.zeros);
    }
    fmpq_poly_shift_right(p, p, roots.zeros);
    fmpz_poly_t z;
    fmpz_poly_init(z);
    fmpq_poly_get_numerator(z, p);
    if (fmpz_poly_degree(z) >= 1) {
      fmpz_poly_factor_t factors;
      fmpz_poly_factor_init(factors);
      fmpz_poly_factor_squarefree(factors, z);
      for (slong k = 0; k < factors->num; ++k) {
        if (fmpz_poly_degree(factors->p + k) < 1) continue;
        if (!add_factor_roots(factors->p + k, factors->exp[k], roots)) {
          outcome = RootsOutcome::kOverflow;
        }
      }
      fmpz_poly_factor_clear(factors);
    }
    fmpz_poly_clear(z);
  }
  fmpq_poly_clear(p);
  return outcome;
}

constexpr ExactArithmetic kTable = {&value_of_decimal, &typed_coefficient, &typed_roots};

// FLINT and Arb keep caches of numbers for reuse; the module gives them back when the program
// ends, so that nothing it took is still held.
__attribute__((destructor)) void release_caches() {
  flint_cleanup();
}

}  // namespace

}  // namespace polepath

extern "C" __attribute__((visibility("default"))) const polepath::ExactArithmetic*
polepath_exact_arithmetic() {
  return &polepath::kTable;
}
