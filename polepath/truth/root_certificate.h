// The check that the roots a search stored are the roots of the typed polynomial, by inclusion
// disks (inclusion_disks.h) in double precision.
#pragma once

#include "polepath/search/root_search.h"
#include "polepath/truth/typed_polynomial.h"

namespace polepath {

// P is the typed polynomial (each coefficient D_i + K*N_i formed exactly and rounded to the
// nearest double), evaluated by Horner's scheme from the leading coefficient down. The m stored
// roots that are exactly 0 are certified when the lowest m coefficients of P are exactly 0 and
// the next is not. The other roots r_i are certified by the disks of Q = P(s)/s^m, of degree
// n' = n - m: radius n'|Q(r_i)| / |a_n prod_{j != i} (r_i - r_j)| (the product over the other
// non-zero roots), each radius at most 1E-03 |r_i|, and no two closed disks meet; each stored
// root then lies within its radius of a root of its own. Nothing is certified when the search
// failed, found fewer than n roots, or a_n is zero; a value beyond the double range on the way
// certifies nothing either. Allocates nothing.
bool roots_certified(const TypedPolynomial& p, const SearchResult& found);

}  // namespace polepath
