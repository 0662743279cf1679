#include "stabcheck/symmetric_factor.h"

namespace stabcheck {

namespace {

// The sign of p(x) as x tends to minus infinity.
int sign_at_minus_infinity(const SPolynomial& p) {
  if (p.is_zero()) return 0;
  const int lead = sign_of(p.c[p.degree]);
  return p.degree % 2 == 0 ? lead : -lead;
}

// Adds one to changes when sign differs from the last non-zero sign; zeros are skipped.
void note_sign(int sign, int& last, int& changes) {
  if (sign == 0) return;
  if (last != 0 && sign != last) ++changes;
  last = sign;
}

// The number of distinct real roots of c below 0, c(0) not zero: the sign changes of its Sturm
// sequence c, c', -rem(c, c'), ... at minus infinity less those at 0.
int distinct_negative_roots(const SPolynomial& c) {
  int last_at_minus_infinity = 0, changes_at_minus_infinity = 0;
  int last_at_zero = 0, changes_at_zero = 0;
  SPolynomial previous = c;
  SPolynomial current = derivative(c);
  note_sign(sign_at_minus_infinity(previous), last_at_minus_infinity, changes_at_minus_infinity);
  note_sign(sign_of(previous.c[0]), last_at_zero, changes_at_zero);
  while (!current.is_zero()) {
    note_sign(sign_at_minus_infinity(current), last_at_minus_infinity, changes_at_minus_infinity);
    note_sign(sign_of(current.c[0]), last_at_zero, changes_at_zero);
    SPolynomial next = scaled(remainder_of(previous, current), mpq_class(-1));
    previous = current;
    current = next;
  }
  return changes_at_minus_infinity - changes_at_zero;
}

}  // namespace

bool replacement_hides_jw_roots(const ExactRouthArray& exact) {
  return exact.FirstZeroRow != 0 && (exact.AuxRow == 0 || exact.FirstZeroRow <= exact.AuxRow);
}

int jw_axis_roots(const SPolynomial& factor) {
  // factor = s^m C(s^2) with C(0) not zero: m roots at s = 0, and a pair +-jw for each root
  // -w^2 of C below 0.
  int m = 0;
  while (m < factor.degree && factor.c[m] == 0) ++m;
  SPolynomial C;
  for (int k = 0; m + 2 * k <= factor.degree; ++k) C.c[k] = factor.c[m + 2 * k];
  C.degree = (factor.degree - m) / 2;
  trim(C);

  // A root of multiplicity k is a root of C, gcd(C, C'), ... k times over.
  int count = m;
  for (SPolynomial g = C; g.degree > 0; g = monic_gcd(g, derivative(g))) {
    count += 2 * distinct_negative_roots(g);
  }
  return count;
}

bool count_with_symmetric_factor(ExactRouthArray& exact, SymmetricFactor& symmetric) {
  const int N = exact.N;
  symmetric.P = SPolynomial{};
  for (int k = 1; k <= N + 1; ++k) symmetric.P.c[N - k + 1] = exact.Coef[k];
  symmetric.P.degree = N;
  trim(symmetric.P);

  symmetric.Factor = monic_gcd(symmetric.P, reflected(symmetric.P));
  if (symmetric.Factor.degree < 1) return false;
  SPolynomial remainder;
  divide(symmetric.P, symmetric.Factor, symmetric.Rest, remainder);
  symmetric.JwCount = jw_axis_roots(symmetric.Factor);

  int rest_rhp = 0;
  const int rest_order = symmetric.Rest.degree;
  if (rest_order >= 1) {
    ExactRouthArray& rest = symmetric.RestArray;
    rest.N = rest_order;
    for (auto& coef : rest.Coef) coef = 0;
    for (int k = 1; k <= rest_order + 1; ++k) rest.Coef[k] = symmetric.Rest.c[rest_order - k + 1];
    build_exact_routh_array(rest);
    count_exact_roots(rest);
    rest_rhp = rest.Counts.RhpCount;
  }

  exact.Counts =
      counts_of(N, rest_rhp + (symmetric.Factor.degree - symmetric.JwCount) / 2, symmetric.JwCount);
  return true;
}

}  // namespace stabcheck
