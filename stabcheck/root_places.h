// The numbers of roots in the right half-plane, on the jw-axis and in the left half-plane, read
// from the signs of the first column of a Routh array: one routine for the single-precision
// array and the exact one.
#pragma once

#include <array>

namespace stabcheck {

struct RootCounts {
  int RhpCount = 0;    // sign changes down the whole first column: roots in the right half-plane
  int AuxChanges = 0;  // sign changes from row AuxRow down
  int JwCount = 0;     // roots on the jw-axis
  int LhpCount = 0;    // roots in the left half-plane
};

// Entry i, for the rows i = 1 to N + 1: -1, 0 or +1, the sign of the first element of row i.
using FirstColumnSigns = std::array<int, 9>;

// RhpCount over the pairs of rows (i - 1, i) for i = 2 to N + 1, a zero against a non-zero sign
// counting as a change; when AuxRow is not 0, AuxChanges over the pairs from row AuxRow down and
// JwCount = AuxOrder - 2 AuxChanges; LhpCount = (N - JwCount) - RhpCount.
RootCounts count_first_column(const FirstColumnSigns& signs, int N, int AuxRow, int AuxOrder);

// The counts of a polynomial of order N with RhpCount and JwCount known: the rest lie in the
// left half-plane.
RootCounts counts_of(int N, int RhpCount, int JwCount);

// The same numbers of roots in each place (AuxChanges, a step of the count, aside).
bool same_places(const RootCounts& a, const RootCounts& b);

}  // namespace stabcheck
