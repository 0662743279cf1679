#include "stabcheck/shown_epsilon.h"

#include <array>
#include <cmath>

#include "stabcheck/epsilon_value.h"

namespace stabcheck {

namespace {

constexpr double kLog2Of10 = 3.32192809488736234787;

// The rough size of each coefficient of a polynomial in epsilon: log2 |c_k| lies within 1 of
// bits(numerator) - bits(denominator).
struct Sizes {
  std::array<double, kEpsilonTerms> log2{};
};

Sizes sizes_of(const EpsilonPolynomial& p) {
  Sizes s;
  for (int k = 0; k <= p.degree; ++k) {
    if (p.c[k] == 0) continue;
    s.log2[k] = static_cast<double>(mpz_sizeinbase(p.c[k].get_num_mpz_t(), 2)) -
                static_cast<double>(mpz_sizeinbase(p.c[k].get_den_mpz_t(), 2));
  }
  return s;
}

// The sign of p(10^-k) when one term outweighs all the others together by far, read from the
// sizes alone; 0 when none does. Each term is known within a factor 2 either way, and at most
// 21 others stand beside it: a lead of 2^10 is more than enough.
int dominant_sign(const EpsilonPolynomial& p, const Sizes& s, long k) {
  int best = -1;
  double best_size = 0, second_size = -HUGE_VAL;
  for (int j = 0; j <= p.degree; ++j) {
    if (p.c[j] == 0) continue;
    const double size = s.log2[j] - static_cast<double>(j) * static_cast<double>(k) * kLog2Of10;
    if (best < 0 || size > best_size) {
      if (best >= 0) second_size = best_size;
      best = j;
      best_size = size;
    } else if (size > second_size) {
      second_size = size;
    }
  }
  if (best < 0) return 0;
  return best_size > second_size + 10.0 ? sgn(p.c[best]) : 0;
}

// The sign of p(a / b), from the sizes where that settles it (for a = 1 and b = 10^k, k >= 0).
int sign_at_epsilon(const EpsilonPolynomial& p, const Sizes& s, const mpz_class& a,
                    const mpz_class& b, long k) {
  if (p.is_zero()) return 0;
  if (k >= 0) {
    const int sign = dominant_sign(p, s, k);
    if (sign != 0) return sign;
  }
  return sign_at(p, a, b);
}

struct ArraySizes {
  std::array<Sizes, 9> first;  // of the numerators of column 1
  std::array<Sizes, 9> den;    // of the row denominators
};

// True when no element has a pole at epsilon = a / b (= 10^-k when k >= 0) and every first
// element has its sign as epsilon tends to 0.
bool shows_faithfully(const ExactRouthArray& exact, const ArraySizes& sizes, const mpz_class& a,
                      const mpz_class& b, long k) {
  for (int i = 1; i <= exact.N + 1; ++i) {
    const int den_sign = sign_at_epsilon(exact.Den[i], sizes.den[i], a, b, k);
    if (den_sign == 0) {
      // Epsilon is a root of the row's denominator: each element is its limit there, or a pole.
      for (int j = 1; j <= exact.M; ++j) {
        mpq_class value;
        if (!element_value(exact.R[i][j], exact.Den[i], a, b, value)) return false;
        if (j == 1 && sgn(value) != first_element_sign(exact, i)) return false;
      }
    } else if (sign_at_epsilon(exact.R[i][1], sizes.first[i], a, b, k) * den_sign !=
               first_element_sign(exact, i)) {
      return false;
    }
  }
  return true;
}

}  // namespace

mpq_class shown_epsilon(const ExactRouthArray& exact) {
  const mpq_class single(static_cast<double>(1E-05f));
  ArraySizes sizes;
  for (int i = 1; i <= exact.N + 1; ++i) {
    sizes.first[i] = sizes_of(exact.R[i][1]);
    sizes.den[i] = sizes_of(exact.Den[i]);
  }
  if (shows_faithfully(exact, sizes, single.get_num(), single.get_den(), -1)) return single;

  const mpz_class one = 1;
  mpz_class power = 100000;
  for (long k = 6;; ++k) {
    power *= 10;
    if (shows_faithfully(exact, sizes, one, power, k)) return mpq_class(one, power);
  }
}

}  // namespace stabcheck
