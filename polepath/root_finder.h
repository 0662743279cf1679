// The characteristic polynomial D(s) + K*N(s) and its roots: complex Newton iteration in float
// from fixed start points, each root polished on the undeflated polynomial and then divided
// out; a result that cannot be certified is computed again in double precision.
#pragma once

#include "console/console.h"
#include "polepath/polepath_state.h"

namespace polepath {

// CharPoly(i) = CD(i) + CN(i)*K for i = 1 to n + 1; no other entry is touched.
void build_char_poly(PolepathState& state, float K);

// Finds the n roots of CharPoly into RootRe and RootIm, entries 1 to roots_found, in the order
// accepted: zero roots first, a complex root followed by its conjugate. When a root cannot be
// found from any of the five start points the search stops there, roots_found counts the
// roots accepted before, and search_failed is set. CharPoly is left as it was. Prints nothing.
// A pass whose Newton state repeats bit for bit ends at once with what its 500 steps would
// have given (newton_pass.h); the result is that of the search without this exit.
void search_roots(PolepathState& state);

// The real test of the search: |y| - 0.0001*|x| is below zero.
bool within_real_threshold(float x, float y);

// The decision made on an accepted estimate x + iy: real when it is within the real threshold,
// and also when x*x + y*y is zero, since such a pair could not be divided out.
bool accepted_as_real(float x, float y);

// search_roots, and its result kept when it is certified (root_certificate.h). Otherwise the
// roots are computed again in double precision (recomputed_roots.h); when no finite roots can
// be had, the line "NO SOLUTION AFTER 500 ITERATIONS" is printed, and a root beyond the float
// range ends the program with "Overflow". Sets root_source; allocates nothing.
void find_roots(PolepathState& state, console::Console& console);

// The second half of find_roots: the search's result in RootRe, RootIm, roots_found and
// search_failed kept when certified, else recomputed, else the failure line or "Overflow".
// A sweep that runs the searches of several gains together settles each gain's result with
// this, in gain order, right after build_char_poly for that gain.
void settle_roots(PolepathState& state, console::Console& console);

}  // namespace polepath
