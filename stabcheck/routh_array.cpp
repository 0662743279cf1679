#include "stabcheck/routh_array.h"

#include <cmath>

namespace stabcheck {

namespace {

// The smallest magnitude that rounds to infinity in single precision: the largest float plus
// half a unit in its last place.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

// Stores a value formed in double precision as a float; a value beyond the single-precision
// range ends the program.
float to_single(double value, console::Console& console) {
  if (!(std::fabs(value) < kSingleOverflow)) console.fatal_error("Overflow");
  return static_cast<float>(value);
}

// Tests row i - 1 before row i is formed. A zero first element is either part of a row of
// zeros, which becomes the derivative of the auxiliary polynomial in row i - 2, or it is
// replaced by 1E-05.
void test_row(StabcheckState& state, int i, console::Console& console) {
  auto& R = state.R;
  const int N = state.N;
  if (R[i - 1][1] != 0.0f) return;

  float S = 0.0f;
  for (int j = 1; j <= state.M; ++j) S = S + R[i - 1][j];

  if (S == 0.0f) {
    state.AuxRow = i - 2;
    state.AuxOrder = N - i + 3;
    for (int j = 1; j <= state.M; ++j) {
      const int power = N - i + 5 - 2 * j;
      R[i - 1][j] = to_single(power * static_cast<double>(R[i - 2][j]), console);
    }
  } else {
    R[i - 1][1] = 1E-05f;
    state.ZeroRow = i - 1;
  }
}

// Forms row i from the two rows above it, each step in double precision and each result
// stored in single precision.
void compute_row(StabcheckState& state, int i, console::Console& console) {
  auto& R = state.R;
  for (int j = 1; j <= state.M; ++j) {
    float Q = to_single(static_cast<double>(R[i - 2][1]) * R[i - 1][j + 1], console);
    Q = to_single(Q - static_cast<double>(R[i - 1][1]) * R[i - 2][j + 1], console);
    R[i][j] = to_single((-1.0 / R[i - 1][1]) * Q, console);
  }
}

// -1, 0 or +1; a zero of either sign is 0.
int sign_of(float value) {
  return (value > 0.0f) - (value < 0.0f);
}

// The sign changes over the pairs of rows (i - 1, i) for i = first_row + 1 to N + 1. A zero
// against a non-zero value is a change; two zeros are not.
int sign_changes(const StabcheckState& state, int first_row) {
  int changes = 0;
  for (int i = first_row + 1; i <= state.N + 1; ++i) {
    if (sign_of(state.R[i - 1][1]) != sign_of(state.R[i][1])) ++changes;
  }
  return changes;
}

}  // namespace

void build_routh_array(StabcheckState& state, console::Console& console) {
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
  int i = 3;
  do {
    test_row(state, i, console);
    compute_row(state, i, console);
    ++i;
  } while (i <= N + 1);

  // The last row is tested like the rows above it, with nothing formed below it: a zero there
  // is a zero constant term, a root at s = 0. For N = 1 the single pass has tested it.
  if (N >= 2) test_row(state, N + 2, console);
}

void count_roots(StabcheckState& state) {
  state.RhpCount = sign_changes(state, 1);
  state.AuxChanges = 0;
  state.JwCount = 0;
  if (state.AuxRow != 0) {
    state.AuxChanges = sign_changes(state, state.AuxRow);
    state.JwCount = state.AuxOrder - 2 * state.AuxChanges;
  }
  state.LhpCount = (state.N - state.JwCount) - state.RhpCount;
}

}  // namespace stabcheck
