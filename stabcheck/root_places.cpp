/*
 * Turns the signs of a first column into numbers of roots. count_first_column finds the right
 * half-plane and jw-axis counts, and counts_of gives the rest of N to the left half-plane.
 */
#include "stabcheck/root_places.h"

namespace stabcheck {

namespace {

int sign_changes(const FirstColumnSigns& signs, int N, int first_row) {
  int changes = 0;
  for (int i = first_row + 1; i <= N + 1; ++i) {
    if (signs[i - 1] != signs[i]) ++changes;
  }
  return changes;
}

}  // namespace

RootCounts count_first_column(const FirstColumnSigns& signs, int N, int AuxRow, int AuxOrder) {
  const int rhp = sign_changes(signs, N, 1);
  if (AuxRow == 0) return counts_of(N, rhp, 0);
  const int aux_changes = sign_changes(signs, N, AuxRow);
  // For s^4 - 1 the signs are +, +, +, +, - with AuxRow 1 and AuxOrder 4: one change gives 4 - 2 =
  // 2 on the jw-axis.
  RootCounts counts = counts_of(N, rhp, AuxOrder - 2 * aux_changes);
  counts.AuxChanges = aux_changes;
  return counts;
}

RootCounts counts_of(int N, int RhpCount, int JwCount) {
  return {RhpCount, 0, JwCount, (N - JwCount) - RhpCount};
}

bool same_places(const RootCounts& a, const RootCounts& b) {
  return a.RhpCount == b.RhpCount && a.JwCount == b.JwCount && a.LhpCount == b.LhpCount;
}

}  // namespace stabcheck
