// The characteristic polynomial D(s) + K*N(s) and its roots: complex Newton iteration in float
// from fixed start points, each root polished on the undeflated polynomial and then divided
// out; a result that cannot be certified is replaced by the true roots of the typed polynomial.
#pragma once

#include <cmath>

#include "console/console.h"
#include "polepath/dialogue/polepath_state.h"

namespace polepath {

// CharPoly(i) = CD(i) + CN(i)*K for i = 1 to n + 1, and nothing else: what the search needs.
void form_char_poly(PolepathState& state, float K);

// form_char_poly; no other entry of CharPoly is touched. Beside it the
// typed polynomial with the gain K's own value (TypedPoly, typed_polynomial.h), which is what
// settle_roots checks and computes against; allocates nothing but in rare cases.
void build_char_poly(PolepathState& state, float K);

// The same for a typed gain: CharPoly with its float K, the typed polynomial with its exact
// value `typed`.
void build_char_poly(PolepathState& state, float K, const console::ExactNumber& typed);

// Finds the n roots of CharPoly into RootRe and RootIm, entries 1 to roots_found, in the order
// accepted: zero roots first, a complex root followed by its conjugate. When a root cannot be
// found from any of the five start points the search stops there, roots_found counts the
// roots accepted before, and search_failed is set. CharPoly is left as it was. Prints nothing.
// A pass whose Newton state repeats bit for bit ends at once with what its 500 steps would
// have given (newton_pass.h); the result is that of the search without this exit.
void search_roots(PolepathState& state);

// The real test of the search: |y| - 0.0001*|x| is below zero.
inline bool within_real_threshold(float x, float y) {
  return std::fabs(y) - 0.0001f * std::fabs(x) < 0;
}

// The decision made on an accepted estimate x + iy: real when it is within the real threshold,
// and also when x*x + y*y is zero, since such a pair could not be divided out. Inline: the
// search takes it for every root.
inline bool accepted_as_real(float x, float y) {
  // A pair needs q above zero: 0 + 0i (or an estimate whose q underflows) taken as a pair would
  // take two degrees off the working polynomial but store only one root.
  const float q = x * x + y * y;
  return within_real_threshold(x, y) || q == 0;
}

// search_roots, and its result kept when it is certified against the typed polynomial
// (root_certificate.h). Otherwise the roots are the true roots of the typed polynomial, each
// part rounded to the nearest float (recomputed_roots.h); when it has no finite root, the line
// "NO SOLUTION AFTER 500 ITERATIONS" is printed, and a root beyond the float range ends the
// program with "Overflow". Sets root_source; allocates nothing for a certified result.
void find_roots(PolepathState& state, console::Console& console);

// The second half of find_roots: the search's result in RootRe, RootIm, roots_found and
// search_failed kept when certified, else recomputed, else the failure line or "Overflow".
// A sweep that runs the searches of several gains together settles each gain's result with
// this, in gain order, right after build_char_poly for that gain.
void settle_roots(PolepathState& state, console::Console& console);

}  // namespace polepath
