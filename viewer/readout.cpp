#include "viewer/readout.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/number_format.h"
#include "viewer/design_values.h"

namespace viewer {

namespace {

using console::Ending;

constexpr int kPanelEnd = 20;  // the last column a panel value may have used
constexpr int kDesignLines = 3;
constexpr std::string_view kDampingMask = "####.###";
constexpr std::string_view kFrequencyMask = "##.###^^^^";
constexpr std::string_view kOvershootMask = "####.###";
constexpr std::string_view kUndefined = "-";

// Blanks the cells from the cursor to column kPanelEnd on the Screen only, so that nothing of
// a longer earlier value stays behind; the transcript is not touched.
void blank_rest_of_row(platform::Screen& screen) {
  const int row = screen.row();
  const int col = screen.col();
  for (int c = col; c <= kPanelEnd; ++c) screen.put_char(U' ');
  screen.locate(row, col);
}

// One panel line: the label at column 1, the value text from column 6, and the rest of the
// value's place blanked.
void print_panel_line(console::Console& console, int row, std::string_view label,
                      std::string_view value) {
  console.locate(row, 1);
  console.print_text(label, Ending::kNewline);
  console.locate(row, 6);
  console.print_text(value, Ending::kStay);
  blank_rest_of_row(console.screen());
  console.print_text("", Ending::kNewline);
}

// The damping ratio, the natural frequency and the overshoot of the point, from the row under
// the panel's Y line; "-" where the value is not defined.
void print_design_lines(console::Console& console, const ViewerProfile& profile,
                        const PlotPoint& p) {
  const DesignValues v = design_values(p.x, p.y);
  const int row = profile.design_row;
  print_panel_line(
      console, row, "Z = ",
      v.at_origin ? std::string(kUndefined) : console::format_using_double(kDampingMask, v.zeta));
  print_panel_line(console, row + 1, "Wn= ", console::format_using_double(kFrequencyMask, v.wn));
  print_panel_line(console, row + 2, "OS= ",
                   v.has_overshoot ? console::format_using_double(kOvershootMask, v.overshoot)
                                   : std::string(kUndefined));
}

}  // namespace

void clear_design_lines(platform::Screen& screen, const ViewerProfile& profile) {
  const int row = screen.row();
  const int col = screen.col();
  for (int r = profile.design_row; r < profile.design_row + kDesignLines; ++r) {
    screen.locate(r, 1);
    for (int c = 1; c <= kPanelEnd; ++c) screen.put_char(U' ');
  }
  screen.locate(row, col);
}

void show_readout(console::Console& console, const ViewerState& state, const ViewerProfile& profile,
                  const PlotRequest& request) {
  if (state.point_count == 0) return;
  const PlotPoint& p = request.points[state.cursor.cursor_index];
  console.locate(profile.panel_header.row, profile.panel_header.col);
  console.print_text("* Data ::", Ending::kNewline);
  switch (request.mode) {
    case ReadoutMode::kLocus:
      print_panel_line(console, profile.k_row, "K = ", console::format_using(profile.k_mask, p.k));
      print_panel_line(console, profile.first_row,
                       "X = ", console::format_using(profile.value_mask, p.x));
      print_panel_line(console, profile.second_row,
                       "Y = ", console::format_using(profile.value_mask, p.y));
      if (state.design_lines) print_design_lines(console, profile, p);
      return;
    case ReadoutMode::kRectangular:
      print_panel_line(console, profile.first_row,
                       "X = ", console::format_using(profile.value_mask, p.x));
      print_panel_line(console, profile.second_row,
                       "Y = ", console::format_using(profile.value_mask, p.y));
      return;
    case ReadoutMode::kPolar: {
      const Polar polar = polar_of(p.x, p.y, request.pi);
      // The radius can pass the float range although x and y do not.
      if (!std::isfinite(polar.r)) console.fatal_error("Overflow");
      print_panel_line(console, profile.first_row,
                       "R = ", console::format_using(profile.value_mask, polar.r));
      print_panel_line(console, profile.second_row, "A = ", console::format_free(polar.a));
      return;
    }
  }
}

Polar polar_of(float x, float y, float pi) {
  const float xx = x * x;
  const float yy = y * y;
  const float sum = xx + yy;
  float r = std::sqrt(sum);
  // Where x * x + y * y leaves the float range (to infinity, or to 0 for a point off the
  // origin) the float radius is wrong although the true one may be well inside the range: it
  // comes from hypot in double, rounded to float. A radius beyond the range stays infinite.
  if (std::isinf(sum) || (sum == 0 && (x != 0 || y != 0)))
    r = static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
  float a;
  if (x != 0) {
    a = std::atan(y / x);
    if (x < 0) a = pi + a;
  } else {
    a = y > 0 ? pi / 2 : -pi / 2;
  }
  const float degrees = a * 180;
  return {r, degrees / pi};
}

}  // namespace viewer
