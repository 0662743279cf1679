// The exact module (a shared object of its own, loaded through loader.cpp): its one export, the
// table of functions of exact_functions.h, and the listing's functions. Typed numbers become
// exact rationals (holders.h), the typed polynomial an integer polynomial split by squarefree
// factorisation, and its roots come from the toolkit's root sets (root_set.h), tightened until
// each part's float is decided. The landmark pages' functions are in locus/, the step
// response's in step/.
#include <array>
#include <cmath>

#include "polepath/exact/exact_functions.h"
#include "polepath/exact/holders.h"
#include "polepath/exact/locus/landmark_functions.h"
#include "polepath/exact/root_set.h"
#include "polepath/exact/rounding.h"
#include "polepath/exact/step/step_functions.h"

namespace polepath::exact {

namespace {

using console::ExactNumber;

void set_gain(fmpq_t q, const ExactGain& K) {
  if (K.typed != nullptr) {
    set_typed(q, *K.typed);
  } else {
    set_double(q, K.value);
  }
}

// The double nearest to the rational q.
double nearest_double_of_rational(const fmpq_t q) {
  Arb b;
  Arf bound;
  for (slong prec = kFirstPrecision;; prec *= 2) {
    arb_set_fmpq(b.v, q, prec);
    arb_get_lbound_arf(bound.v, b.v, prec);
    const double low = nearest_double_of_arf(bound.v);
    arb_get_ubound_arf(bound.v, b.v, prec);
    const double high = nearest_double_of_arf(bound.v);
    if (low == high) return low;
    if (prec >= kLastPrecision) return nearest_double_of_arf(arb_midref(b.v));
  }
}

TypedValue value_of_rational(const fmpq_t q) {
  if (fmpq_is_zero(q)) return {};
  TypedValue v;
  v.zero = false;
  v.hi = nearest_double_of_rational(q);
  Fmpq rest, part;
  set_double(part.v, v.hi);
  fmpq_sub(rest.v, q, part.v);
  if (fmpq_is_zero(rest.v)) return v;
  v.lo = nearest_double_of_rational(rest.v);
  set_double(part.v, v.lo);
  fmpq_sub(rest.v, rest.v, part.v);
  if (fmpq_is_zero(rest.v)) return v;
  Arb b;
  Arf bound;
  arb_set_fmpq(b.v, rest.v, 64);
  arb_get_abs_ubound_arf(bound.v, b.v, 64);
  v.error = arf_get_d(bound.v, ARF_RND_UP);
  return v;
}

TypedValue value_of_decimal(const ExactNumber& x) {
  Fmpq q;
  set_typed(q.v, x);
  return value_of_rational(q.v);
}

void set_coefficient(fmpq_t c, const ExactNumber& d, const ExactNumber& n, const fmpq_t K) {
  Fmpq term;
  set_typed(c, d);
  set_typed(term.v, n);
  fmpq_mul(term.v, term.v, K);
  fmpq_add(c, c, term.v);
}

TypedValue typed_coefficient(const ExactNumber& d, const ExactNumber& n, const ExactGain& K) {
  Fmpq gain, c;
  set_gain(gain.v, K);
  set_coefficient(c.v, d, n, gain.v);
  return value_of_rational(c.v);
}

// The float parts of root i of the set (a real one's imaginary part exactly 0), each the float
// nearest to the true value: its balls tightened until the rounding is decided, a part on the
// midpoint between two floats settled by an exact test.
bool rounded_parts(RootSet& set, slong i, float& re, float& im) {
  const Deadline never = Deadline::never();
  RootPart real_part(set, i, false, never);
  if (!round_float(real_part, never, re)) return false;
  if (set.is_real(i)) return true;
  RootPart imaginary_part(set, i, true, never);
  return round_float(imaginary_part, never, im);
}

// The roots of one squarefree integer factor, each `times` times, into `roots`; false when a
// root lies beyond the float range. The last precision of the root sets is far beyond any root
// separation of a typed polynomial, and so every part is decided.
bool add_factor_roots(const fmpz_poly_t f, slong times, RoundedRoots& roots) {
  RootSet set;
  std::array<float, kMaxDegree> re{}, im{};
  if (set.isolate(f, Deadline::never())) {
    for (slong i = 0; i < set.degree(); ++i) rounded_parts(set, i, re[i], im[i]);
  }
  bool finite = true;
  for (slong i = 0; i < set.degree(); ++i) {
    const bool real = set.is_real(i);
    const bool upper = set.is_upper(i);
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
  return finite;
}

RootsOutcome typed_roots(const ExactNumber* cd, const ExactNumber* cn, int count,
                         const ExactGain& K, RoundedRoots& roots) {
  roots = {};
  Fmpq gain, c;
  set_gain(gain.v, K);
  FmpqPoly p;
  for (int i = 0; i < count; ++i) {
    set_coefficient(c.v, cd[i], cn[i], gain.v);
    fmpq_poly_set_coeff_fmpq(p.v, i, c.v);
  }
  if (fmpq_poly_degree(p.v) < 1) return RootsOutcome::kNoRoots;
  fmpq_poly_get_coeff_fmpq(c.v, p.v, 0);
  while (fmpq_is_zero(c.v)) {
    roots.zeros++;
    fmpq_poly_get_coeff_fmpq(c.v, p.v, roots.zeros);
  }
  fmpq_poly_shift_right(p.v, p.v, roots.zeros);
  FmpzPoly z;
  fmpq_poly_get_numerator(z.v, p.v);
  if (fmpz_poly_degree(z.v) < 1) return RootsOutcome::kRoots;
  RootsOutcome outcome = RootsOutcome::kRoots;
  FmpzPolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, z.v);
  for (slong k = 0; k < factors.v->num; ++k) {
    if (fmpz_poly_degree(factors.v->p + k) < 1) continue;
    if (!add_factor_roots(factors.v->p + k, factors.v->exp[k], roots)) {
      outcome = RootsOutcome::kOverflow;
    }
  }
  return outcome;
}

constexpr ExactFunctions kTable = {
    {&value_of_decimal, &typed_coefficient, &typed_roots},
    {&landmark_page, &damping_points},
    {&step::step_response},
};

// FLINT's and Arb's last resort, in place of abort(), which would end the program without a
// word and leave the terminal raw: the exception the program ends on through its fatal end.
FLINT_NORETURN void on_flint_abort() {
  throw ExactAborted();
}

// FLINT and Arb keep caches of numbers for reuse; the module gives them back when the program
// ends, so that nothing it took is still held.
__attribute__((destructor)) void release_caches() {
  flint_cleanup();
}

}  // namespace

}  // namespace polepath::exact

extern "C" __attribute__((visibility("default"))) const polepath::ExactFunctions*
polepath_exact_functions() {
  flint_set_abort(&polepath::exact::on_flint_abort);
  return &polepath::exact::kTable;
}
