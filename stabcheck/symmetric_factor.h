// The factor of the polynomial whose roots are symmetric about s = 0: the greatest common
// divisor of P(s) and P(-s). It holds every root on the jw-axis (the mirror -jw of a root jw is
// its conjugate, also a root) and, off the axis, each pair r and -r as often as the rarer of
// the two. Where the replacement of a zero first element hides roots on the jw-axis, the roots
// of this factor are counted exactly and the rest of the polynomial with its Routh array.
#pragma once

#include "stabcheck/exact_routh_array.h"
#include "stabcheck/rational_polynomial.h"

namespace stabcheck {

// Polynomials in s of degree 7 at most, lowest power first.
using SPolynomial = RationalPolynomial<8>;

struct SymmetricFactor {
  SPolynomial P;              // the polynomial of the array
  SPolynomial Factor;         // gcd(P(s), P(-s)), leading coefficient 1
  SPolynomial Rest;           // P / Factor: no roots on the jw-axis, none symmetric about 0
  ExactRouthArray RestArray;  // the exact Routh array of Rest, when Rest is not constant
  int JwCount = 0;            // the roots of Factor on the jw-axis, repeated ones included
};

// True when the array replaced a zero first element before its first row of zeros, or without
// any row of zeros: the replacement stands for a perturbation that may move roots off the
// jw-axis, which the auxiliary polynomial no longer holds.
bool replacement_hides_jw_roots(const ExactRouthArray& exact);

// Finds the symmetric factor of the polynomial of exact. When it is not a constant, replaces
// the Counts of exact by the counts of its roots (on the axis exactly,
// the others half in each half-plane) and of the roots of the rest (from its array), and
// returns true; otherwise leaves exact as it is and returns false.
bool count_with_symmetric_factor(ExactRouthArray& exact, SymmetricFactor& symmetric);

// The roots of an even or odd polynomial on the jw-axis, repeated ones included.
int jw_axis_roots(const SPolynomial& factor);

}  // namespace stabcheck
