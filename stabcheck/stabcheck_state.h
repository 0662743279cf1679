// The tables of stabcheck: the typed polynomial in single precision, its Routh-Hurwitz array,
// the rows remembered while the array is built and the root counts formed from it; then the
// same array in exact arithmetic on the coefficients exactly as typed, whose counts are the true
// ones. Every table is used from entry 1; entry 0 stays
// unused.
#pragma once

#include <array>

#include "stabcheck/exact_routh_array.h"
#include "stabcheck/symmetric_factor.h"

namespace stabcheck {

// The order of the largest polynomial: its N + 1 rows fill the 8 usable rows of R.
inline constexpr int kMaxOrder = 7;

struct StabcheckState {
  int N = 0;  // the order of the polynomial, a whole number from 1 to kMaxOrder
  int M = 0;  // the number of array columns, floor(N / 2) + 1

  // Coef(k), k = 1 to N + 1: the coefficient of s^(N - k + 1), the highest power first, as the
  // float nearest to the typed number (Exact.Coef holds the typed number itself). The slots
  // above N + 1 stay zero.
  std::array<float, 16> Coef{};

  // R(i, j): row i (1 to N + 1) belongs to s^(N - i + 1); columns 1 to M hold its elements and
  // column M + 1 stays zero.
  std::array<std::array<float, 9>, 9> R{};

  int AuxRow = 0;    // the row above the latest row of zeros, 0 when none was met
  int AuxOrder = 0;  // the power of s of row AuxRow, 0 when none
  int ZeroRow = 0;   // the latest row whose zero first element became 1E-05, 0 when none
  // The array was built whole within the float range, from a highest-order coefficient that is
  // not 0 in single precision; else it has no counts.
  bool SingleBuilt = false;

  RootCounts Counts;  // read from the signs of the first column

  // The array in exact arithmetic, and the factor with roots symmetric about s = 0 that counts
  // the roots on the jw-axis where a replaced first element hides them.
  ExactRouthArray Exact;
  SymmetricFactor Symmetric;
  bool FactorCount = false;  // the exact counts were taken from the symmetric factor
  bool ExactReport = false;  // the counts above are wrong: the report shows the exact array
};

}  // namespace stabcheck
