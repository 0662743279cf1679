/*
 * Turns num/den into poles and residue coefficients held as balls, then evaluates and bounds the
 * step response from them. form comes first: it isolates the roots, computes the residues and, if
 * a division is not certain, raises the precision until it is. The exact data (polynomials,
 * multiplicities, root sets) stays fixed while roots_, coefficients_ and at_zero_ are recomputed
 * at each new precision. The evaluation and tail methods read those balls and leave them
 * unchanged, so a result too wide to decide calls for raise_precision and a second evaluation.
 */
#include "polepath/exact/step/step_terms.h"

namespace polepath::exact::step {

namespace {

// The first `count` Taylor coefficients of p at c, from coefficient `from` on.
void taylor_at(acb_ptr out, const acb_poly_t p, const acb_t c, slong from, slong count,
               slong prec) {
  // Coefficients past the degree of p are read as zero, so `from + count` may exceed its length.
  AcbPoly shifted;
  acb_poly_taylor_shift(shifted.v, p, c, prec);
  for (slong j = 0; j < count; ++j) acb_poly_get_coeff_acb(out + j, shifted.v, from + j);
}

// The highest derivative taken: the Taylor series' remainder near t = 0.
constexpr int kMaxOrder = 64;

}  // namespace

bool StepTerms::form(const fmpq_poly_t num, const fmpq_poly_t den, const Fmpq* at_zero, int count,
                     const Deadline& deadline) {
  // The array and the deadline are kept by pointer and read again by raise_precision, so both must
  // outlive the use of these terms.
  at_zero_exact_ = at_zero;
  // The ball at index kMaxAtZero is not written by compute_residues; at_zero() hands it out for
  // orders past the count.
  at_zero_count_ = count < kMaxAtZero ? count : kMaxAtZero;
  fmpq_poly_set(num_.v, num);
  fmpq_poly_shift_left(den_.v, den, 1);
  deadline_ = &deadline;
  count_ = 0;
  if (fmpq_poly_degree(den_.v) > kMaxPoles || fmpq_poly_is_zero(den)) return false;
  factors_ = 0;
  precision_ = kFirstPrecision;
  if (!find_roots(deadline)) return false;
  // Residues whose balls hold zero where they divide ask for tighter roots.
  return compute_residues() || raise_precision();
}

bool StepTerms::find_roots(const Deadline& deadline) {
  // s = 0 exactly, as often as s divides s den.
  int zeros = 0;
  // The shift in form makes the constant coefficient zero, so at least one zero is counted; the
  // loop ends because form has refused a zero den.
  Fmpq c;
  for (;;) {
    fmpq_poly_get_coeff_fmpq(c.v, den_.v, zeros);
    if (!fmpq_is_zero(c.v)) break;
    ++zeros;
  }
  acb_zero(roots_.v);
  multiplicity_[0] = zeros;
  // Pole 0 belongs to no RootSet, so code that looks up a set must handle i == 0 first.
  set_of_[0] = -1;
  count_ = 1;
  FmpqPoly rest;
  fmpq_poly_shift_right(rest.v, den_.v, zeros);
  FmpzPoly z;
  set_primitive(z.v, rest.v);
  FmpzPolyFactors factors;
  // Roots within one squarefree factor are simple and share its exponent, so multiplicities are
  // exact and not guessed from balls that touch. For den = (s + 1)^2 the factor s + 1 has exponent
  // 2, giving one pole of multiplicity 2.
  fmpz_poly_factor_squarefree(factors.v, z.v);
  for (slong k = 0; k < factors.v->num; ++k) {
    const fmpz_poly_struct* f = factors.v->p + k;
    if (fmpz_poly_degree(f) < 1) continue;
    RootSet& set = sets_[factors_];
    if (!set.isolate(f, deadline)) return false;
    exponent_[factors_] = factors.v->exp[k];
    for (slong i = 0; i < set.degree(); ++i) {
      // The lower root of a conjugate pair is dropped; the sums over poles double the upper one to
      // make up for it.
      if (!set.is_real(i) && !set.is_upper(i)) continue;
      multiplicity_[count_] = static_cast<int>(factors.v->exp[k]);
      set_of_[count_] = factors_;
      index_in_set_[count_] = static_cast<int>(i);
      ++count_;
    }
    ++factors_;
  }
  // Each pole owns as many consecutive coefficients as its multiplicity: multiplicities 1, 2, 1
  // give offsets 0, 1, 3.
  int offset = 0;
  for (int i = 0; i < count_; ++i) {
    offset_[i] = offset;
    offset += multiplicity_[i];
  }
  if (factors_ > 0) precision_ = sets_[0].precision();
  for (int f = 1; f < factors_; ++f) {
    if (sets_[f].precision() > precision_) precision_ = sets_[f].precision();
  }
  return true;
}

// At pole p of multiplicity m, with s den(s) = h^m Q(h) at s = p + h and F(h) = num(p + h)/Q(h),
// Y(s) = F(h)/h^m: the coefficient of h^-(k+1) is F's coefficient of h^(m-1-k).
bool StepTerms::compute_residues() {
  const slong prec = precision_;
  AcbPoly num, den, top, bottom, ratio;
  acb_poly_set_fmpq_poly(num.v, num_.v, prec);
  acb_poly_set_fmpq_poly(den.v, den_.v, prec);
  for (int i = 0; i < at_zero_count_; ++i) arb_set_fmpq(at_zero_.v + i, at_zero_exact_[i].v, prec);
  for (int i = 0; i < count_; ++i) {
    if (i > 0) acb_set(roots_.v + i, sets_[set_of_[i]].root(index_in_set_[i]));
    const slong m = multiplicity_[i];
    acb_ptr q = _acb_vec_init(m);
    acb_ptr n = _acb_vec_init(m);
    // The first m coefficients at a pole of multiplicity m are zero in exact terms but would be
    // balls around zero here, so Q is read from h^m on.
    taylor_at(q, den.v, roots_.v + i, m, m, prec);
    taylor_at(n, num.v, roots_.v + i, 0, m, prec);
    acb_poly_fit_length(bottom.v, m);
    for (slong j = 0; j < m; ++j) acb_set(bottom.v->coeffs + j, q + j);
    _acb_poly_set_length(bottom.v, m);
    _acb_poly_normalise(bottom.v);
    acb_poly_fit_length(top.v, m);
    for (slong j = 0; j < m; ++j) acb_set(top.v->coeffs + j, n + j);
    _acb_poly_set_length(top.v, m);
    _acb_poly_normalise(top.v);
    // The constant term is Q(0), nonzero in exact terms; a ball that still holds zero means the
    // precision is too low, and the caller must raise it.
    const bool divisible = bottom.v->length > 0 && !acb_contains_zero(bottom.v->coeffs);
    if (divisible) acb_poly_div_series(ratio.v, top.v, bottom.v, m, prec);
    _acb_vec_clear(q, m);
    _acb_vec_clear(n, m);
    if (!divisible) return false;
    for (slong k = 0; k < m; ++k) {
      acb_poly_get_coeff_acb(coefficients_.v + offset_[i] + k, ratio.v, m - 1 - k);
    }
  }
  update_reach();
  return true;
}

void StepTerms::series_reach(arf_t out) const {
  arf_set(out, reach_.v);
}

void StepTerms::update_reach() {
  arf_t& out = reach_.v;
  // 4 / max |p|: there the remainder of 30 or more terms is far below the first of them.
  Arb largest, magnitude;
  arb_zero(largest.v);
  for (int r = 1; r < count_; ++r) {
    acb_abs(magnitude.v, roots_.v + r, precision_);
    arb_max(largest.v, largest.v, magnitude.v, precision_);
  }
  Arf bound;
  arb_get_ubound_arf(bound.v, largest.v, precision_);
  if (arf_is_zero(bound.v) || !arf_is_finite(bound.v)) {
    arf_zero(out);
    return;
  }
  // Rounding down, with an upper bound as divisor, keeps the reach from exceeding 4 / max |p|; max
  // |p| = 8 gives 0.5.
  arf_ui_div(out, 4, bound.v, precision_, ARF_RND_DOWN);
}

bool StepTerms::raise_precision() {
  for (;;) {
    for (int f = 0; f < factors_; ++f) {
      if (!sets_[f].refine(*deadline_)) return false;
    }
    // The working precision at least doubles each round and never falls below that of a root set,
    // which bounds the number of rounds by kLastPrecision.
    precision_ *= 2;
    for (int f = 0; f < factors_; ++f) {
      if (sets_[f].precision() > precision_) precision_ = sets_[f].precision();
    }
    if (precision_ > kLastPrecision) return false;
    if (compute_residues()) return true;
  }
}

bool StepTerms::on_vertical(int i, const fmpq_t m, bool& decided) {
  if (i == 0) {
    decided = true;
    return fmpq_is_zero(m);
  }
  return on_line(sets_[set_of_[i]], index_in_set_[i], m, true, *deadline_, decided);
}

int StepTerms::real_part_sign(int i, bool& decided) {
  decided = true;
  if (i == 0) return 0;
  RootSet& set = sets_[set_of_[i]];
  const slong k = index_in_set_[i];
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read from the set anew on each attempt: roots_ holds copies made by compute_residues and
    // does not follow a tightening done by on_line.
    const arb_srcptr re = acb_realref(set.root(k));
    if (arb_is_positive(re)) return 1;
    if (arb_is_negative(re)) return -1;
    if (attempt > 0) break;
    Fmpq zero;
    // Tightens the balls until as many meet the axis as lie on it.
    if (on_line(set, k, zero.v, true, *deadline_, decided)) return 0;
    if (!decided) return 0;
  }
  decided = false;
  return 0;
}

bool StepTerms::real_root_equals(int i, const fmpq_t m, bool& decided) {
  decided = true;
  if (i == 0) return fmpq_is_zero(m);
  if (!is_real(i)) return false;
  RootPart part(sets_[set_of_[i]], index_in_set_[i], false, *deadline_);
  return part.equals(m);
}

void StepTerms::derivative(arb_t out, const arb_t t, int order) const {
  derivatives(out, t, order, 1);
}

void StepTerms::derivatives(arb_ptr out, const arb_t t, int from, int count) const {
  const slong prec = precision_;
  Acb term, e, pt, inner, x;
  Arb tj;
  // t^j/j! and, per order d, C(d, i) p^(d-i) for i = 0 .. m-1.
  std::array<Arb, kMaxPoles> powers;
  std::array<Acb, kMaxPoles> weight;
  std::array<Acb, kMaxDerivatives> sums;
  Fmpz binomial;
  const int n = count < kMaxDerivatives ? count : kMaxDerivatives;
  // Leibniz's rule on e^(pt) times a polynomial: i of the d derivatives fall on the polynomial and
  // shift its coefficients by i, the other d - i bring down p^(d-i). For the simple pole at 0, p^0
  // = 1 leaves its constant in order 0 and nothing in higher orders.
  for (int k = 0; k < n; ++k) acb_zero(sums[k].v);
  for (int r = 0; r < count_; ++r) {
    const acb_srcptr p = roots_.v + r;
    const int m = multiplicity_[r];
    const acb_srcptr a = coefficients_.v + offset_[r];
    arb_one(powers[0].v);
    for (int j = 1; j < m; ++j) {
      arb_mul(powers[j].v, powers[j - 1].v, t, prec);
      arb_div_ui(powers[j].v, powers[j].v, static_cast<ulong>(j), prec);
    }
    acb_mul_arb(pt.v, p, t, prec);
    acb_exp(e.v, pt.v, prec);
    for (int k = 0; k < n; ++k) {
      const int d = from + k < kMaxOrder ? from + k : kMaxOrder;
      const int top = d < m - 1 ? d : m - 1;
      for (int i = 0; i <= top; ++i) {
        acb_pow_ui(weight[i].v, p, static_cast<ulong>(d - i), prec);
        fmpz_bin_uiui(binomial.v, static_cast<ulong>(d), static_cast<ulong>(i));
        acb_mul_fmpz(weight[i].v, weight[i].v, binomial.v, prec);
      }
      // inner = sum over j of t^j/j! * sum over i of C(d, i) p^(d-i) a_(j+i).
      acb_zero(inner.v);
      for (int j = 0; j < m; ++j) {
        acb_zero(x.v);
        for (int i = 0; i <= top && j + i < m; ++i) acb_addmul(x.v, weight[i].v, a + j + i, prec);
        acb_mul_arb(x.v, x.v, powers[j].v, prec);
        acb_add(inner.v, inner.v, x.v, prec);
      }
      acb_mul(term.v, inner.v, e.v, prec);
      // A complex pole stands for its pair: the imaginary parts cancel and the real parts add, so
      // the term is doubled and the real part taken at the end.
      if (!is_real(r)) acb_mul_2exp_si(term.v, term.v, 1);
      acb_add(sums[k].v, sums[k].v, term.v, prec);
    }
  }
  for (int k = 0; k < n; ++k) arb_set(out + k, acb_realref(sums[k].v));
}

bool StepTerms::tail_bound(arf_t out, const arf_t T) const {
  const slong prec = precision_;
  Arb total, t, term, tj, e;
  arb_set_arf(t.v, T);
  arb_zero(total.v);
  // With den(0) = 0 the pole at 0 is multiple and y has terms growing as powers of t, so there is
  // no final value to bound against.
  if (multiplicity_[0] != 1) return false;
  for (int r = 1; r < count_; ++r) {
    const acb_srcptr p = roots_.v + r;
    if (!arb_is_negative(acb_realref(p))) return false;
    const int m = multiplicity_[r];
    // t^j e^(sigma t) decreases from t = j / |sigma| on.
    Arb turn;
    arb_neg(turn.v, acb_realref(p));
    arb_ui_div(turn.v, static_cast<ulong>(m - 1), turn.v, prec);
    // arb_le holds only when certain, so an undecided comparison also counts as too early. A
    // simple pole turns at 0; m = 3 with sigma = -0.5 needs T >= 4.
    if (!arb_le(turn.v, t.v)) return false;
    arb_one(tj.v);
    Arb inner;
    arb_zero(inner.v);
    for (int j = 0; j < m; ++j) {
      Arb magnitude;
      acb_abs(magnitude.v, coefficients_.v + offset_[r] + j, prec);
      arb_mul(magnitude.v, magnitude.v, tj.v, prec);
      arb_add(inner.v, inner.v, magnitude.v, prec);
      arb_mul(tj.v, tj.v, t.v, prec);
      arb_div_ui(tj.v, tj.v, static_cast<ulong>(j + 1), prec);
    }
    arb_mul(e.v, acb_realref(p), t.v, prec);
    arb_exp(e.v, e.v, prec);
    arb_mul(term.v, inner.v, e.v, prec);
    if (!is_real(r)) arb_mul_2exp_si(term.v, term.v, 1);
    arb_add(total.v, total.v, term.v, prec);
  }
  arb_get_ubound_arf(out, total.v, prec);
  return arf_is_finite(out);
}

bool StepTerms::tail_time(arf_t T, const arf_t below) const {
  // From the slowest root's time constant on, doubling.
  arf_one(T);
  if (count_ > 1) {
    Arf bound;
    for (int r = 1; r < count_; ++r) {
      Arb tau;
      arb_neg(tau.v, acb_realref(roots_.v + r));
      if (!arb_is_positive(tau.v)) return false;
      // Starting from m/|sigma| puts T past the turning point (m - 1)/|sigma| that tail_bound
      // requires.
      arb_ui_div(tau.v, static_cast<ulong>(multiplicity_[r]), tau.v, precision_);
      arb_get_ubound_arf(bound.v, tau.v, precision_);
      if (arf_cmp(bound.v, T) > 0 || r == 1) arf_set(T, bound.v);
    }
    // A power of two at or above it.
    const slong exponent = arf_abs_bound_lt_2exp_si(T);
    if (exponent == -ARF_PREC_EXACT || exponent == ARF_PREC_EXACT) return false;
    arf_one(T);
    arf_mul_2exp_si(T, T, exponent);
  }
  Arf bound;
  for (int step = 0; step < 4096; ++step) {
    if (tail_bound(bound.v, T) && arf_cmp(bound.v, below) < 0) return true;
    arf_mul_2exp_si(T, T, 1);
    if (deadline_ != nullptr && deadline_->passed()) return false;
  }
  return false;
}

bool StepTerms::eventual_sign(int& sign, arf_t T) const {
  const slong prec = precision_;
  int lead = -1;
  for (int r = 1; r < count_ && lead < 0; ++r) {
    if (!is_real(r)) continue;
    bool right_of_all = true;
    for (int q = 1; q < count_ && right_of_all; ++q) {
      // arb_lt is true only for balls certainly apart, so overlapping real parts rule a root out
      // as leader just as a root further right does.
      if (q != r && !arb_lt(acb_realref(roots_.v + q), acb_realref(roots_.v + r)))
        right_of_all = false;
    }
    if (right_of_all) lead = r;
  }
  if (lead < 0) return false;
  const int m = multiplicity_[lead];
  const acb_srcptr top = coefficients_.v + offset_[lead] + (m - 1);
  if (arb_contains_zero(acb_realref(top))) return false;
  sign = arb_is_positive(acb_realref(top)) ? 1 : -1;
  // With rho = |a_top| t^(m-1)/(m-1)! e^(r t), the rest over rho: terms t^(k-m+1) e^(-delta t)
  // that decrease from t = (k - m + 1)/delta on.
  Arb t, start, delta, ratio, sum, magnitude, top_magnitude, power, e;
  arb_abs(top_magnitude.v, acb_realref(top));
  arb_zero(start.v);
  for (int q = 1; q < count_; ++q) {
    if (q == lead) continue;
    arb_sub(delta.v, acb_realref(roots_.v + lead), acb_realref(roots_.v + q), prec);
    // The largest power of t left for pole q is its multiplicity less m. Multiplicity 3 against a
    // simple leader with delta = 0.5 gives t^2 e^(-t/2), which decreases from t = 4; an excess of
    // 0 or less decreases at once.
    const int excess = multiplicity_[q] - m;
    if (excess <= 0) continue;
    arb_ui_div(ratio.v, static_cast<ulong>(excess), delta.v, prec);
    arb_max(start.v, start.v, ratio.v, prec);
  }
  Arf at;
  arb_get_ubound_arf(at.v, start.v, prec);
  if (!arf_is_finite(at.v)) return false;
  // Starting at 1 or later keeps t positive for the negative powers below.
  if (arf_cmp_si(at.v, 1) < 0) arf_one(at.v);
  for (int step = 0; step < 4096; ++step) {
    if (deadline_ != nullptr && deadline_->passed()) return false;
    arb_set_arf(t.v, at.v);
    arb_zero(sum.v);
    for (int q = 1; q < count_; ++q) {
      for (int k = 0; k < multiplicity_[q]; ++k) {
        // The leader's top term is the unit the others are measured in, so it is left out of the
        // sum.
        if (q == lead && k == m - 1) continue;
        // |a_k| / |a_top| * (m-1)!/k! * t^(k-m+1) e^((Re p - r) t)
        acb_abs(magnitude.v, coefficients_.v + offset_[q] + k, prec);
        arb_div(magnitude.v, magnitude.v, top_magnitude.v, prec);
        Fmpz f1, f2;
        fmpz_fac_ui(f1.v, static_cast<ulong>(m - 1));
        fmpz_fac_ui(f2.v, static_cast<ulong>(k));
        arb_mul_fmpz(magnitude.v, magnitude.v, f1.v, prec);
        arb_div_fmpz(magnitude.v, magnitude.v, f2.v, prec);
        Fmpz exponent;
        fmpz_set_si(exponent.v, k - m + 1);
        arb_pow_fmpz(power.v, t.v, exponent.v, prec);
        arb_mul(magnitude.v, magnitude.v, power.v, prec);
        if (q != lead) {
          arb_sub(e.v, acb_realref(roots_.v + q), acb_realref(roots_.v + lead), prec);
          arb_mul(e.v, e.v, t.v, prec);
          arb_exp(e.v, e.v, prec);
          arb_mul(magnitude.v, magnitude.v, e.v, prec);
          if (!is_real(q)) arb_mul_2exp_si(magnitude.v, magnitude.v, 1);
        }
        arb_add(sum.v, sum.v, magnitude.v, prec);
      }
    }
    Arb one;
    arb_one(one.v);
    // Every summand decreases from here on, so a sum below 1 now stays below 1 and the leader's
    // sign holds. Simple poles -1 and -3 with coefficients in ratio 1 to 5 give 5 e^-2 = 0.68 at t
    // = 1, so T = 1.
    if (arb_lt(sum.v, one.v)) {
      arf_set(T, at.v);
      return true;
    }
    arf_mul_2exp_si(at.v, at.v, 1);
  }
  return false;
}

}  // namespace polepath::exact::step
