// Polynomials in one variable with exact rational coefficients (GMP's mpq_class), held in a
// table of fixed size: the elements of the exact Routh array (polynomials in the infinitesimal
// epsilon) and the polynomials in s from which the symmetric factor is found.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cassert>

namespace stabcheck {

// c[k] is the coefficient of x^k, lowest power first; the slots above degree stay zero.
template <int Size>
struct RationalPolynomial {
  std::array<mpq_class, Size> c{};
  int degree = -1;  // -1 for the zero polynomial

  bool is_zero() const { return degree < 0; }
};

// Lowers degree past the zero coefficients at the top.
template <int Size>
void trim(RationalPolynomial<Size>& p) {
  while (p.degree >= 0 && p.c[p.degree] == 0) --p.degree;
}

template <int Size>
RationalPolynomial<Size> constant_polynomial(const mpq_class& value) {
  RationalPolynomial<Size> p;
  p.c[0] = value;
  p.degree = 0;
  trim(p);
  return p;
}

template <int Size>
RationalPolynomial<Size> scaled(const RationalPolynomial<Size>& p, const mpq_class& factor) {
  RationalPolynomial<Size> r;
  for (int k = 0; k <= p.degree; ++k) r.c[k] = p.c[k] * factor;
  r.degree = p.degree;
  trim(r);
  return r;
}

// x times p.
template <int Size>
RationalPolynomial<Size> shifted_up(const RationalPolynomial<Size>& p) {
  RationalPolynomial<Size> r;
  if (p.is_zero()) return r;
  assert(p.degree + 1 < Size);
  for (int k = 0; k <= p.degree; ++k) r.c[k + 1] = p.c[k];
  r.degree = p.degree + 1;
  return r;
}

template <int Size>
RationalPolynomial<Size> product(const RationalPolynomial<Size>& a,
                                 const RationalPolynomial<Size>& b) {
  RationalPolynomial<Size> r;
  if (a.is_zero() || b.is_zero()) return r;
  assert(a.degree + b.degree < Size);
  for (int i = 0; i <= a.degree; ++i) {
    if (a.c[i] == 0) continue;
    for (int j = 0; j <= b.degree; ++j) r.c[i + j] += a.c[i] * b.c[j];
  }
  r.degree = a.degree + b.degree;
  trim(r);
  return r;
}

template <int Size>
RationalPolynomial<Size> difference(const RationalPolynomial<Size>& a,
                                    const RationalPolynomial<Size>& b) {
  RationalPolynomial<Size> r;
  r.degree = a.degree > b.degree ? a.degree : b.degree;
  for (int k = 0; k <= r.degree; ++k) {
    if (k <= a.degree) r.c[k] = a.c[k];
    if (k <= b.degree) r.c[k] -= b.c[k];
  }
  trim(r);
  return r;
}

// The quotient and remainder of a / b (b not zero): a = quotient * b + remainder.
template <int Size>
void divide(const RationalPolynomial<Size>& a, const RationalPolynomial<Size>& b,
            RationalPolynomial<Size>& quotient, RationalPolynomial<Size>& remainder) {
  assert(!b.is_zero());
  quotient = RationalPolynomial<Size>{};
  remainder = a;
  while (remainder.degree >= b.degree) {
    const int shift = remainder.degree - b.degree;
    const mpq_class factor = remainder.c[remainder.degree] / b.c[b.degree];
    quotient.c[shift] = factor;
    if (quotient.degree < shift) quotient.degree = shift;
    for (int k = 0; k <= b.degree; ++k) remainder.c[k + shift] -= factor * b.c[k];
    trim(remainder);
  }
}

template <int Size>
RationalPolynomial<Size> remainder_of(const RationalPolynomial<Size>& a,
                                      const RationalPolynomial<Size>& b) {
  RationalPolynomial<Size> quotient, remainder;
  divide(a, b, quotient, remainder);
  return remainder;
}

// The greatest common divisor with leading coefficient 1 (zero when both are zero).
template <int Size>
RationalPolynomial<Size> monic_gcd(RationalPolynomial<Size> a, RationalPolynomial<Size> b) {
  while (!b.is_zero()) {
    RationalPolynomial<Size> r = remainder_of(a, b);
    a = b;
    b = r;
  }
  if (a.is_zero()) return a;
  return scaled(a, 1 / mpq_class(a.c[a.degree]));
}

template <int Size>
RationalPolynomial<Size> derivative(const RationalPolynomial<Size>& p) {
  RationalPolynomial<Size> r;
  for (int k = 1; k <= p.degree; ++k) r.c[k - 1] = p.c[k] * k;
  r.degree = p.degree - 1;
  trim(r);
  return r;
}

// p(-x).
template <int Size>
RationalPolynomial<Size> reflected(const RationalPolynomial<Size>& p) {
  RationalPolynomial<Size> r = p;
  for (int k = 1; k <= r.degree; k += 2) r.c[k] = -r.c[k];
  return r;
}

template <int Size>
mpq_class value_at(const RationalPolynomial<Size>& p, const mpq_class& x) {
  mpq_class value = 0;
  for (int k = p.degree; k >= 0; --k) value = value * x + p.c[k];
  return value;
}

// p / (x - root) for a root of p.
template <int Size>
RationalPolynomial<Size> without_root(const RationalPolynomial<Size>& p, const mpq_class& root) {
  RationalPolynomial<Size> r;
  if (p.degree < 1) return r;
  r.degree = p.degree - 1;
  r.c[r.degree] = p.c[p.degree];
  for (int k = r.degree; k >= 1; --k) r.c[k - 1] = p.c[k] + root * r.c[k];
  return r;
}

// -1, 0 or +1 for a rational.
inline int sign_of(const mpq_class& value) {
  return sgn(value);
}

// The sign of p(x) as x tends to 0 from above: the sign of its lowest non-zero coefficient.
template <int Size>
int sign_near_zero(const RationalPolynomial<Size>& p) {
  for (int k = 0; k <= p.degree; ++k) {
    if (p.c[k] != 0) return sign_of(p.c[k]);
  }
  return 0;
}

}  // namespace stabcheck
