// The keys L and Z of polepath's viewer: the landmark page, and the page of the points with a
// typed damping ratio, from the program's LocusExtras, shown on the text screen over the plot;
// afterwards the plot comes back exactly as it was (cursor, panel, design lines, overlays,
// zoom and every other cell and pixel).
#pragma once

#include "console/console.h"
#include "viewer/locus_extras.h"
#include "viewer/viewer_state.h"

namespace viewer {

// Whether a typed damping ratio is one that Z takes: from 0 up to but not including 1,
// decided on the typed decimal itself (0.99999999999 is taken, although its float is 1).
bool damping_ratio_allowed(const console::ExactNumber& zeta);

// L: the landmark page.
void show_landmark_page(console::Console& console, ViewerState& state, LocusExtras& extras);

// Z: "Damping ratio ? " on the screen's last row, asked again until the typed number is one
// damping_ratio_allowed takes, then its page; ESC there goes back to the plot as it was.
void show_damping_page(console::Console& console, ViewerState& state, LocusExtras& extras);

}  // namespace viewer
