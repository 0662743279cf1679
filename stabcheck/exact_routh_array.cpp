#include "stabcheck/exact_routh_array.h"

#include <cassert>

#include "stabcheck/epsilon_value.h"
#include "stabcheck/root_places.h"
#include "stabcheck/shown_epsilon.h"

namespace stabcheck {

namespace {

// Tests row i - 1 before row i is formed. A zero first element is either part of a row of
// zeros, which becomes the derivative of the auxiliary polynomial in row i - 2, or it is
// replaced by epsilon.
void test_row(ExactRouthArray& exact, int i) {
  auto& R = exact.R;
  const int N = exact.N;
  if (!R[i - 1][1].is_zero()) return;

  bool row_of_zeros = true;
  for (int j = 1; j <= exact.M; ++j) row_of_zeros = row_of_zeros && R[i - 1][j].is_zero();

  if (row_of_zeros) {
    if (exact.AuxRow == 0) {
      exact.AuxRow = i - 2;
      exact.AuxOrder = N - i + 3;
    }
    for (int j = 1; j <= exact.M; ++j) {
      const int power = N - i + 5 - 2 * j;
      R[i - 1][j] = scaled(R[i - 2][j], mpq_class(power));
    }
    exact.Den[i - 1] = exact.Den[i - 2];
  } else {
    R[i - 1][1] = shifted_up(exact.Den[i - 1]);  // epsilon times the row's denominator
    exact.ZeroRow = i - 1;
    if (exact.FirstZeroRow == 0) exact.FirstZeroRow = i - 1;
  }
}

// Forms row i from the two rows above it: the numerators of the Routh recurrence over the
// denominator of row i - 2 times the first element of row i - 1.
void compute_row(ExactRouthArray& exact, int i) {
  auto& R = exact.R;
  for (int j = 1; j <= exact.M; ++j) {
    R[i][j] =
        difference(product(R[i - 1][1], R[i - 2][j + 1]), product(R[i - 2][1], R[i - 1][j + 1]));
  }
  exact.Den[i] = product(exact.Den[i - 2], R[i - 1][1]);
}

}  // namespace

void build_exact_routh_array(ExactRouthArray& exact) {
  const int N = exact.N;
  exact.M = N / 2 + 1;
  for (auto& row : exact.R) row.fill(EpsilonPolynomial{});
  exact.Den.fill(constant_polynomial<kEpsilonTerms>(1));
  for (int j = 1; j <= exact.M; ++j) {
    exact.R[1][j] = constant_polynomial<kEpsilonTerms>(exact.Coef[2 * j - 1]);
    exact.R[2][j] = constant_polynomial<kEpsilonTerms>(exact.Coef[2 * j]);
  }

  exact.AuxRow = 0;
  exact.AuxOrder = 0;
  exact.ZeroRow = 0;
  exact.FirstZeroRow = 0;
  int i = 3;
  do {
    test_row(exact, i);
    compute_row(exact, i);
    ++i;
  } while (i <= N + 1);

  // The last row is tested like the rows above it, with nothing formed below it.
  if (N >= 2) test_row(exact, N + 2);
}

void count_exact_roots(ExactRouthArray& exact) {
  FirstColumnSigns signs{};
  for (int i = 1; i <= exact.N + 1; ++i) signs[i] = first_element_sign(exact, i);
  exact.Counts = count_first_column(signs, exact.N, exact.AuxRow, exact.AuxOrder);
}

int first_element_sign(const ExactRouthArray& exact, int i) {
  return sign_near_zero(exact.R[i][1]) * sign_near_zero(exact.Den[i]);
}

void fill_shown_values(ExactRouthArray& exact) {
  exact.ShownEpsilon = shown_epsilon(exact);
  const mpz_class& a = exact.ShownEpsilon.get_num();
  const mpz_class& b = exact.ShownEpsilon.get_den();
  for (auto& row : exact.Shown) row.fill(0);
  for (int i = 1; i <= exact.N + 1; ++i) {
    for (int j = 1; j <= exact.M; ++j) {
      // No pole at the shown epsilon: shown_epsilon chose it so.
      const bool finite = element_value(exact.R[i][j], exact.Den[i], a, b, exact.Shown[i][j]);
      assert(finite);
      (void)finite;
    }
  }
}

}  // namespace stabcheck
