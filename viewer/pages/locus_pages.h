// The pages of polepath's viewer shown over the plot (the keys L and Z): the landmark page, and
// the page of the points with a typed damping ratio, on the text screen; afterwards the plot
// comes back exactly as it was (cursor, panel, design lines, overlays, zoom and every other cell
// and pixel). The lines come from the program (LocusExtras, at the viewer's top), asked for
// between keep_plot and the page so that they are worked out while the plot is still shown.
#pragma once

#include <span>
#include <string_view>

#include "console/console.h"
#include "console/typed_input.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// Whether a typed damping ratio is one that Z takes: from 0 up to but not including 1,
// decided on the typed decimal itself (0.99999999999 is taken, although its float is 1).
bool damping_ratio_allowed(const console::ExactNumber& zeta);

// Keeps the plot as it stands without the cursor, so that no pixel is kept half-way through
// the cursor's XOR; the cursor stays on the screen. First of every page over the plot.
void keep_plot(platform::Screen& screen, ViewerState& state);

// The plot as kept, with its cursor, on the graphics screen again: last of every page, and
// after a question left by ESC.
void put_back_plot(console::Console& console, ViewerState& state);

// Pages of `lines` under `heading` on the text screen (text_page.h), then the plot as kept,
// with its cursor: every text page over the plot, after keep_plot.
void show_page_over_plot(console::Console& console, ViewerState& state, std::string_view heading,
                         std::span<const std::string_view> lines);

// L: the landmark page, then the plot as kept.
void show_landmark_page(console::Console& console, ViewerState& state,
                        std::span<const std::string_view> lines);

// Z: "Damping ratio ? " on the screen's last row, asked again until the typed number is one
// damping_ratio_allowed takes; `zeta` the number typed, `value` its float. False when ESC (in
// a transcript an answer line that is ESC alone) leaves the question.
bool ask_damping_ratio(console::Console& console, console::ExactNumber& zeta, float& value);
// Z: the page of the points with the damping ratio `value` as asked, then the plot as kept.
void show_damping_page(console::Console& console, ViewerState& state, float value,
                       std::span<const std::string_view> lines);

}  // namespace viewer
