// Elimination by evaluation and interpolation: resultants and discriminants of polynomials
// with a parameter, as polynomials in that parameter, each value an integer resultant or
// discriminant of FLINT's at a whole number, timed against the deadline.
#pragma once

#include "polepath/exact/holders.h"

namespace polepath::exact {

// The polynomial in t whose roots are a(s)/b(s) at the roots s of f (b non-zero at each):
// the resultant in s of f(s) and t b(s) - a(s), by evaluation at deg f + 1 whole numbers and
// interpolation; its squarefree part in `out`. False when not done by the deadline.
bool values_polynomial(fmpz_poly_t out, const fmpz_poly_t f, const fmpz_poly_t a,
                       const fmpz_poly_t b, const Deadline& deadline);

// The squarefree part of the discriminant of d(s) + t n(s) in s, a polynomial in t whose roots
// are the gains at which d + t n has a multiple root, by evaluation and interpolation. False
// when not done by the deadline.
bool discriminant_in_gain(fmpz_poly_t out, const fmpz_poly_t d, const fmpz_poly_t n,
                          const Deadline& deadline);

}  // namespace polepath::exact
