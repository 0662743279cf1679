// The characteristic polynomial D(s) + K*N(s) of each gain and its roots, over the program's
// tables: the search's roots (complex Newton iteration in float from fixed start points, each
// root polished on the undeflated polynomial and then divided out) are kept when they are
// certified against the typed polynomial, and replaced by its true roots where they are not.
#pragma once

#include <array>

#include "console/console.h"
#include "console/typed_input.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/search/root_search.h"
#include "polepath/truth/checked_roots.h"
#include "polepath/truth/poly_solver.h"

namespace polepath {

// Entry i of CN (numerator) or CD: the float `value` the search takes, and beside it the exact
// number typed, which is what the roots are checked against.
void set_coefficient(PolepathState& state, bool numerator, int i, float value,
                     const console::ExactNumber& exact);

// CharPoly(i) = CD(i) + CN(i)*K for i = 1 to n + 1; no other entry of CharPoly is touched.
// Beside it the typed polynomial for the gain K's own value (typed_poly), which is what
// find_roots checks and computes against; allocates nothing but in rare cases.
void build_char_poly(PolepathState& state, float K);

// The same for a typed gain: CharPoly with its float K, the typed polynomial with its exact
// value `typed`.
void build_char_poly(PolepathState& state, float K, const console::ExactNumber& typed);

// The search's result `found`, certified against the typed polynomial of its gain, into RootRe
// and RootIm, entries 1 to roots_found, with search_failed and root_source set.
void keep_search_roots(PolepathState& state, const SearchResult& found);

// Where the true roots' refinement may start: the search's roots `found` where it found all n,
// then the roots listed last where there are n of them (in a sweep, those of the gain before).
std::array<RootEstimates, 2> root_estimates(const PolepathState& state, const SearchResult& found);

// The roots of the gain of the last build_char_poly into RootRe and RootIm, entries 1 to
// roots_found, from `found`, the search's result on CharPoly: kept when it is certified against
// the typed polynomial (root_certificate.h), else the true roots of the typed polynomial, each
// part rounded to the nearest float (recomputed_roots.h); when it has no finite root, the line
// "NO SOLUTION AFTER 500 ITERATIONS" is printed, and a root beyond the float range ends the
// program with "Overflow". Sets search_failed and root_source; allocates nothing for a certified
// result. The true roots' methods on the centres of their disks are those of
// `methods`.
void settle_roots(PolepathState& state, const SearchResult& found, const PolySolver& solver,
                  console::Console& console, const CentreMethods& methods = one_by_one_methods());

// settle_roots for a result `found` known not to be certified: the true roots in its place.
void replace_roots(PolepathState& state, const SearchResult& found, const PolySolver& solver,
                   console::Console& console, const CentreMethods& methods = one_by_one_methods());

// search_roots on CharPoly, then settle_roots: the roots of the gain of the last
// build_char_poly.
void find_roots(PolepathState& state, const PolySolver& solver, console::Console& console);

}  // namespace polepath
