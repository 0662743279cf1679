/*
 * Lays text pages over the plot and brings the plot back afterwards. The caller runs keep_plot
 * first, which fills state.kept_screen; each page then switches to text mode, shows its lines and
 * ends in put_back_plot, which reads that copy. ask_damping_ratio restores nothing itself, so
 * after an abandoned question the caller has to.
 */
#include "viewer/pages/locus_pages.h"

#include <string>

#include "console/number_format.h"
#include "viewer/pages/text_page.h"
#include "viewer/plot/graphics.h"
#include "viewer/plot/kept_screen.h"
#include "viewer/plot/plot_redraw.h"

namespace viewer {

namespace {

constexpr std::string_view kLandmarkHeading = " Landmarks of G(s) = N(s)/D(s)";
constexpr std::string_view kDampingHeading = " Points of the locus with the damping ratio";
constexpr std::string_view kRatioRefused =
    "The damping ratio must be from 0 up to but not including 1";

}  // namespace

bool damping_ratio_allowed(const console::ExactNumber& zeta) {
  // Zero returns before the sign and digit count are looked at, so neither can refuse it.
  // Otherwise digits 5 with exponent -1 (0.5) give 1 - 1 = 0 and pass, while digits 12 with
  // exponent -1 (1.2) give 1 and are refused.
  if (zeta.is_zero()) return true;
  // digits * 10^exponent < 1 exactly when it has no digit before the point.
  return !zeta.negative && static_cast<std::int64_t>(zeta.digits.size()) + zeta.exponent <= 0;
}

void keep_plot(platform::Screen& screen, ViewerState& state) {
  xor_cursor(screen, state);
  keep_screen(screen, state.kept_screen);
  // A second XOR flips the same pixels back, provided the cursor's state is unchanged since the
  // first.
  xor_cursor(screen, state);
}

void put_back_plot(console::Console& console, ViewerState& state) {
  // The mode change clears the screen, so it has to come before the kept picture is copied in.
  set_screen_mode(console, 2, 0);
  put_back_screen(console.screen(), state.kept_screen);
  // The copy was kept without the cursor, so a single XOR shows it.
  xor_cursor(console.screen(), state);
}

void show_page_over_plot(console::Console& console, ViewerState& state, std::string_view heading,
                         std::span<const std::string_view> lines) {
  set_screen_mode(console, 0, 0);
  show_text_pages(console, heading, lines);
  put_back_plot(console, state);
}

void show_landmark_page(console::Console& console, ViewerState& state,
                        std::span<const std::string_view> lines) {
  show_page_over_plot(console, state, kLandmarkHeading, lines);
}

bool ask_damping_ratio(console::Console& console, console::ExactNumber& zeta, float& value) {
  console.locate(platform::kRows, 1);
  for (;;) {
    if (!console.input_number_or_escape("Damping ratio ", zeta, value)) return false;
    if (damping_ratio_allowed(zeta)) return true;
    console.print_text(kRatioRefused, console::Ending::kNewline);
  }
}

void show_damping_page(console::Console& console, ViewerState& state, float value,
                       std::span<const std::string_view> lines) {
  std::string heading(kDampingHeading);
  heading += console::format_free(value);
  heading.erase(heading.find_last_not_of(' ') + 1);
  show_page_over_plot(console, state, heading, lines);
}

}  // namespace viewer
