// The Routh-Hurwitz array again, in exact arithmetic, of the polynomial as typed: each
// coefficient the exact decimal number typed. A zero first element is replaced by an
// infinitesimal epsilon > 0, so every element is a ratio of two polynomials in epsilon with
// rational coefficients. An element is zero only when it is identically zero, and its sign is
// its sign as epsilon tends to 0 from above. A row is a row of zeros only when every element of
// it is zero, and the first row of zeros is the one remembered: its auxiliary polynomial is the
// one of highest order and holds all the roots symmetric about s = 0.
#pragma once

#include <gmpxx.h>

#include <array>

#include "stabcheck/rational_polynomial.h"
#include "stabcheck/root_places.h"

namespace stabcheck {

// Numerators and denominators have degree 21 at most in epsilon: a row's numerators have at
// most the degree of those of the two rows above it added, its denominator at most the
// denominator's of the row two above plus the numerator's of the row above, and a replacement
// makes a numerator one degree above its row's denominator; 21 is the largest degree any
// sequence of replacements and rows of zeros reaches in 8 rows.
inline constexpr int kEpsilonTerms = 22;
using EpsilonPolynomial = RationalPolynomial<kEpsilonTerms>;

using ShownTable = std::array<std::array<mpq_class, 9>, 9>;

struct ExactRouthArray {
  int N = 0;  // the order of the polynomial
  int M = 0;  // the number of array columns, floor(N / 2) + 1

  // Coef(k), k = 1 to N + 1: the typed coefficient of s^(N - k + 1), the highest power first.
  std::array<mpq_class, 16> Coef{};

  // Element (i, j) is R(i, j) / Den(i): the elements of a row share one denominator. Rows,
  // columns and the zero column M + 1 are those of the single-precision array.
  std::array<std::array<EpsilonPolynomial, 9>, 9> R{};
  std::array<EpsilonPolynomial, 9> Den{};

  int AuxRow = 0;        // the row above the first row of zeros, 0 when none was met
  int AuxOrder = 0;      // the power of s of row AuxRow, 0 when none
  int ZeroRow = 0;       // the latest row whose zero first element became epsilon, 0 when none
  int FirstZeroRow = 0;  // the first such row, 0 when none

  RootCounts Counts;  // read from the signs of the first column as epsilon tends to 0

  // The elements at ShownEpsilon, exactly, for the report: 1E-05 in single precision, or the
  // first power 10^-6, 10^-7, ... at which the array shows no pole and its first column the
  // signs of the counts.
  mpq_class ShownEpsilon;
  ShownTable Shown{};
};

// Fills R, Den, M, AuxRow, AuxOrder, ZeroRow and FirstZeroRow from N and Coef (N from 1 to 7,
// Coef(1) not zero), in the steps of the single-precision array.
void build_exact_routh_array(ExactRouthArray& exact);

// Forms Counts from the signs of the first column of the finished array, as the
// single-precision counts are formed.
void count_exact_roots(ExactRouthArray& exact);

// The sign of the first element of row i as epsilon tends to 0 from above.
int first_element_sign(const ExactRouthArray& exact, int i);

// Chooses ShownEpsilon and fills Shown for rows 1 to N + 1 and columns 1 to M.
void fill_shown_values(ExactRouthArray& exact);

}  // namespace stabcheck
