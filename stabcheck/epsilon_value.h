// The elements of the exact array at one value of epsilon, a rational a / b with b > 0, formed
// in integers: the typed coefficients may reach 10^+-400, so that numerators of thousands of
// digits meet powers of epsilon, and a rational at every step would spend its time reducing.
#pragma once

#include <gmpxx.h>

#include "stabcheck/exact_routh_array.h"

namespace stabcheck {

// p(a / b) = value / scale, with scale > 0: the coefficients brought to integers by the least
// common multiple of their denominators, then Horner's scheme over a and powers of b.
void integer_value(const EpsilonPolynomial& p, const mpz_class& a, const mpz_class& b,
                   mpz_class& value, mpz_class& scale);

// The sign of p(a / b).
int sign_at(const EpsilonPolynomial& p, const mpz_class& a, const mpz_class& b);

// num / den at epsilon = a / b, as the limit where both vanish there; false at a pole.
bool element_value(const EpsilonPolynomial& num, const EpsilonPolynomial& den, const mpz_class& a,
                   const mpz_class& b, mpq_class& value);

}  // namespace stabcheck
