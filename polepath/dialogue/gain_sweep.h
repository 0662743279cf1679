// The gain sweep: the questions for the gain range, then K walked from the initial to the final
// gain in steps of a hundredth of the range, the roots of each gain appended to LocusPoints.
#pragma once

#include "console/console.h"
#include "polepath/dialogue/polepath_state.h"
#include "polepath/lanes/sweep_searches.h"
#include "polepath/truth/poly_solver.h"

namespace polepath {

// Asks for the gain range and sweeps it into LocusPoints.
void gain_sweep(PolepathState& state, SweepSearches& searches, const PolySolver& solver,
                console::Console& console);

// (final - initial) / 100; a step beyond the float range ends the program with "Overflow".
float gain_step(console::Console& console, float initial, float final);

// The typed polynomial of degree n of the typed coefficients as the sweep's lanes form it:
// each coefficient D alone where N is 0, D + K*N by short_typed_sum's addition where that
// applies, else formed one gain at a time.
TypedTerms typed_terms(const TypedCoefficients& typed, int n);

// Sweeps the gains of sweep_gain_list and writes LocusPoints from entry 1 on; point_count is the
// number written. The sweep ends after the last gain or when the 301st point has been written.
// Prints only the failure line of a gain without roots; allocates nothing.
void sweep_gains(PolepathState& state, SweepSearches& searches, const PolySolver& solver,
                 console::Console& console, float initial, float final, float step);

}  // namespace polepath
