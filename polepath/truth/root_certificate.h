// The check that the roots a search stored are the roots of the typed polynomial, by inclusion
// disks in double precision.
#pragma once

#include "polepath/dialogue/polepath_state.h"

namespace polepath {

// P is the typed polynomial of the last build_char_poly, each coefficient D_i + K*N_i formed
// exactly and rounded to the nearest double (TypedPoly), evaluated by Horner's scheme from the
// leading coefficient down. The m stored roots that are exactly 0 are certified when the
// lowest m coefficients of the typed polynomial are exactly 0 and the next is not. The other
// roots r_i are certified by the disks of P(s)/s^m: radius n'|P'(r_i)| / |a_n prod_{j != i}
// (r_i - r_j)| (P' = P(s)/s^m of degree n' = n - m, the product over the other non-zero
// roots), each radius at most 1E-03 |r_i|, and no two closed disks meet. The union of the
// disks holds every root of P', and a connected group of k disks exactly k of them, so each
// stored root then lies within its radius of a root of its own. Nothing is certified when the
// search failed, stored fewer than n roots, or a_n is zero; a value beyond the double range on
// the way certifies nothing either. Allocates nothing.
bool roots_certified(const PolepathState& state);

}  // namespace polepath
