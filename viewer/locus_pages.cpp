#include "viewer/locus_pages.h"

#include <string>

#include "console/number_format.h"
#include "viewer/graphics.h"
#include "viewer/kept_screen.h"
#include "viewer/plot_redraw.h"
#include "viewer/text_page.h"

namespace viewer {

namespace {

constexpr std::string_view kLandmarkHeading = " Landmarks of G(s) = N(s)/D(s)";
constexpr std::string_view kDampingHeading = " Points of the locus with the damping ratio";
constexpr std::string_view kRatioRefused =
    "The damping ratio must be from 0 up to but not including 1";

// Keeps the plot as it stands without the cursor, so that no pixel is kept half-way through
// the cursor's XOR; the cursor stays on the screen.
void keep_plot(platform::Screen& screen, ViewerState& state) {
  xor_cursor(screen, state);
  keep_screen(screen, state.kept_screen);
  xor_cursor(screen, state);
}

// The pages on the text screen, then the plot as kept, with its cursor.
void show_over_plot(console::Console& console, ViewerState& state, std::string_view heading,
                    std::span<const std::string_view> lines) {
  set_screen_mode(console, 0, 0);
  show_text_pages(console, heading, lines);
  set_screen_mode(console, 2, 0);
  put_back_screen(console.screen(), state.kept_screen);
  xor_cursor(console.screen(), state);
}

}  // namespace

bool damping_ratio_allowed(const console::ExactNumber& zeta) {
  if (zeta.is_zero()) return true;
  // digits * 10^exponent < 1 exactly when it has no digit before the point.
  return !zeta.negative && static_cast<std::int64_t>(zeta.digits.size()) + zeta.exponent <= 0;
}

void show_landmark_page(console::Console& console, ViewerState& state, LocusExtras& extras) {
  keep_plot(console.screen(), state);
  // Worked out while the plot is still shown.
  const std::span<const std::string_view> lines = extras.landmark_page();
  show_over_plot(console, state, kLandmarkHeading, lines);
}

void show_damping_page(console::Console& console, ViewerState& state, LocusExtras& extras) {
  keep_plot(console.screen(), state);
  console.locate(platform::kRows, 1);
  console::ExactNumber zeta;
  float value = 0;
  for (;;) {
    if (!console.input_number_or_escape("Damping ratio ", zeta, value)) {
      // ESC: the plot as it was, without a page.
      put_back_screen(console.screen(), state.kept_screen);
      xor_cursor(console.screen(), state);
      return;
    }
    if (damping_ratio_allowed(zeta)) break;
    console.print_text(kRatioRefused, console::Ending::kNewline);
  }
  const std::span<const std::string_view> lines = extras.damping_page(zeta);
  std::string heading(kDampingHeading);
  heading += console::format_free(value);
  heading.erase(heading.find_last_not_of(' ') + 1);
  show_over_plot(console, state, heading, lines);
}

}  // namespace viewer
