// The gain sweep: the questions for the gain range, then K walked from the initial to the final
// gain in steps of a hundredth of the range, the roots of each gain appended to LocusPoints.
#pragma once

#include "console/console.h"
#include "polepath/dialogue/polepath_state.h"

namespace polepath {

// Asks for the gain range and sweeps it into LocusPoints.
void gain_sweep(PolepathState& state, console::Console& console);

// (final - initial) / 100; a step beyond the float range ends the program with "Overflow".
float gain_step(console::Console& console, float initial, float final);

// Sweeps K from `initial` towards `final` by `step` and writes LocusPoints from entry 1 on;
// point_count is the number written. The sweep ends when K leaves the range, when the 301st point
// has been written, or after 301 gains. Prints only the failure line of a failed search; allocates
// nothing.
void sweep_gains(PolepathState& state, console::Console& console, float initial, float final,
                 float step);

}  // namespace polepath
