#include "stabcheck/routh_array.h"

#include <cmath>

#include "stabcheck/root_places.h"

namespace stabcheck {

namespace {

// The smallest magnitude that rounds to infinity in single precision: the largest float plus
// half a unit in its last place.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

// Stores a value formed in double precision as a float; false for a value beyond the
// single-precision range.
bool to_single(double value, float& result) {
  if (!(std::fabs(value) < kSingleOverflow)) return false;
  result = static_cast<float>(value);
  return true;
}

// Tests row i - 1 before row i is formed. A zero first element is either part of a row of
// zeros, which becomes the derivative of the auxiliary polynomial in row i - 2, or it is
// replaced by 1E-05. False when an element leaves the float range.
bool test_row(StabcheckState& state, int i) {
  auto& R = state.R;
  const int N = state.N;
  if (R[i - 1][1] != 0.0f) return true;

  float S = 0.0f;
  for (int j = 1; j <= state.M; ++j) S = S + R[i - 1][j];

  if (S == 0.0f) {
    state.AuxRow = i - 2;
    state.AuxOrder = N - i + 3;
    for (int j = 1; j <= state.M; ++j) {
      const int power = N - i + 5 - 2 * j;
      if (!to_single(power * static_cast<double>(R[i - 2][j]), R[i - 1][j])) return false;
    }
  } else {
    R[i - 1][1] = 1E-05f;
    state.ZeroRow = i - 1;
  }
  return true;
}

// Forms row i from the two rows above it, each step in double precision and each result
// stored in single precision. False when one of them leaves the float range.
bool compute_row(StabcheckState& state, int i) {
  auto& R = state.R;
  for (int j = 1; j <= state.M; ++j) {
    float Q = 0.0f;
    if (!to_single(static_cast<double>(R[i - 2][1]) * R[i - 1][j + 1], Q) ||
        !to_single(Q - static_cast<double>(R[i - 1][1]) * R[i - 2][j + 1], Q) ||
        !to_single((-1.0 / R[i - 1][1]) * Q, R[i][j])) {
      return false;
    }
  }
  return true;
}

// -1, 0 or +1; a zero of either sign is 0.
int sign_of(float value) {
  return (value > 0.0f) - (value < 0.0f);
}

}  // namespace

void build_routh_array(StabcheckState& state) {
  const int N = state.N;
  state.M = N / 2 + 1;
  for (auto& row : state.R) row.fill(0.0f);
  for (int j = 1; j <= state.M; ++j) {
    state.R[1][j] = state.Coef[2 * j - 1];
    state.R[2][j] = state.Coef[2 * j];
  }

  state.AuxRow = 0;
  state.AuxOrder = 0;
  state.ZeroRow = 0;
  // A typed highest-order coefficient below the float range leaves no array to divide by.
  state.SingleBuilt = false;
  if (state.Coef[1] == 0.0f) return;
  int i = 3;
  do {
    if (!test_row(state, i) || !compute_row(state, i)) return;
    ++i;
  } while (i <= N + 1);

  // The last row is tested like the rows above it, with nothing formed below it: a zero there
  // is a zero constant term, a root at s = 0. For N = 1 the single pass has tested it.
  state.SingleBuilt = N < 2 || test_row(state, N + 2);
}

void count_roots(StabcheckState& state) {
  FirstColumnSigns signs{};
  for (int i = 1; i <= state.N + 1; ++i) signs[i] = sign_of(state.R[i][1]);
  state.Counts = count_first_column(signs, state.N, state.AuxRow, state.AuxOrder);
}

}  // namespace stabcheck
