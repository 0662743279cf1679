// The check that the roots a search stored are the roots of CharPoly, by inclusion disks in
// double precision.
#pragma once

#include "polepath/polepath_state.h"

namespace polepath {

// The disk around the stored root r_i has the radius n*|P(r_i)| / |a_n * prod_{j != i}(r_i - r_j)|,
// P being CharPoly and a_n its leading coefficient. The union of the disks holds every root of
// P, and a connected group of m disks holds exactly m of them. The roots are certified when
// the search did not fail, it stored n roots, a_n is not zero, every radius is at most
// 1E-03 * max(1, |r_i|) and no two disks meet: each stored root then lies within its radius of
// a root of its own. A value beyond the double range on the way certifies nothing.
bool roots_certified(const PolepathState& state);

}  // namespace polepath
