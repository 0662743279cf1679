#include "viewer/browse_points.h"

#include <cmath>

#include "console/number_format.h"
#include "platform/input/key_decode.h"
#include "viewer/design_values.h"
#include "viewer/graphics.h"
#include "viewer/grid.h"
#include "viewer/locus_marks.h"
#include "viewer/locus_pages.h"
#include "viewer/overlays.h"
#include "viewer/plot_file.h"
#include "viewer/plot_redraw.h"
#include "viewer/zoom.h"

namespace viewer {

namespace {

using console::Ending;

constexpr char kEsc = 27;
constexpr int kPanelEnd = 20;  // the last column a panel value may have used
constexpr int kDesignLines = 3;
constexpr std::string_view kDampingMask = "####.###";
constexpr std::string_view kFrequencyMask = "##.###^^^^";
constexpr std::string_view kOvershootMask = "####.###";
constexpr std::string_view kUndefined = "-";

// The viewer's keys beyond ESC and the arrows. Each, after its action, prints the panel again
// like any other key.
enum class ViewerKey {
  kNone,
  kDesignLines,
  kGrid,
  kZoomIn,
  kZoomOut,
  kLandmarkPage,
  kMarks,
  kDampingPage
};

struct KeyBinding {
  std::string_view characters;  // the characters that press it
  ViewerKey key;
};

constexpr KeyBinding kKeyBindings[] = {
    {"Dd", ViewerKey::kDesignLines}, {"Gg", ViewerKey::kGrid},         {"+=", ViewerKey::kZoomIn},
    {"-", ViewerKey::kZoomOut},      {"Ll", ViewerKey::kLandmarkPage}, {"Mm", ViewerKey::kMarks},
    {"Zz", ViewerKey::kDampingPage},
};

// Whether the program's viewer has the key; where it has not, the key is an ordinary one.
bool offered(ViewerKey key, const ViewerProfile& profile) {
  switch (key) {
    case ViewerKey::kDesignLines:
      return profile.design_row != 0;
    case ViewerKey::kGrid:
      return profile.grid_key;
    case ViewerKey::kLandmarkPage:
    case ViewerKey::kMarks:
    case ViewerKey::kDampingPage:
      return profile.landmark_keys;
    case ViewerKey::kZoomIn:
    case ViewerKey::kZoomOut:
    case ViewerKey::kNone:
      break;
  }
  return true;
}

ViewerKey viewer_key(const std::string& key, const ViewerProfile& profile) {
  if (key.size() != 1) return ViewerKey::kNone;
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.characters.find(key[0]) == std::string_view::npos) continue;
    return offered(binding.key, profile) ? binding.key : ViewerKey::kNone;
  }
  return ViewerKey::kNone;
}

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

// Blanks the cells of the design lines on the Screen only, as if they had never been printed;
// the transcript keeps what it has written.
void clear_design_lines(platform::Screen& screen, const ViewerProfile& profile) {
  const int row = screen.row();
  const int col = screen.col();
  for (int r = profile.design_row; r < profile.design_row + kDesignLines; ++r) {
    screen.locate(r, 1);
    for (int c = 1; c <= kPanelEnd; ++c) screen.put_char(U' ');
  }
  screen.locate(row, col);
}

// The key D turns the design lines on, and again off, clearing them.
void toggle_design_lines(console::Console& console, ViewerState& state,
                         const ViewerProfile& profile) {
  state.design_lines = !state.design_lines;
  if (!state.design_lines) clear_design_lines(console.screen(), profile);
}

// The key M: the marks on, asked afresh for this sweep, or off again.
void toggle_marks(console::Console& console, ViewerState& state, const PlotRequest& request) {
  if (request.extras == nullptr) return;
  if (!overlay_on(state, state.marks_overlay)) state.marks = request.extras->marks();
  toggle_overlay(console, state, request, state.marks_overlay);
}

// The action of one of the viewer's keys.
void act(console::Console& console, ViewerState& state, const ViewerProfile& profile,
         const PlotRequest& request, ViewerKey key) {
  switch (key) {
    case ViewerKey::kDesignLines:
      toggle_design_lines(console, state, profile);
      return;
    case ViewerKey::kGrid:
      toggle_overlay(console, state, request, state.grid_overlay);
      return;
    case ViewerKey::kZoomIn:
      zoom_in(console, state, request);
      return;
    case ViewerKey::kZoomOut:
      zoom_out(console, state, request);
      return;
    case ViewerKey::kLandmarkPage:
      if (request.extras != nullptr) show_landmark_page(console, state, *request.extras);
      return;
    case ViewerKey::kMarks:
      toggle_marks(console, state, request);
      return;
    case ViewerKey::kDampingPage:
      if (request.extras != nullptr) show_damping_page(console, state, *request.extras);
      return;
    case ViewerKey::kNone:
      return;
  }
}

}  // namespace

void start_browsing(console::Console& console, ViewerState& state, const ViewerProfile& profile) {
  state.cursor.cursor_index = 1;
  state.design_lines = false;
  start_zoom(state.zoom, state.frame);
  clear_overlays(state);
  state.grid_overlay = profile.grid_key ? add_overlay(state, draw_grid, nullptr) : -1;
  state.marks = {};
  state.marks_overlay = profile.landmark_keys ? add_overlay(state, draw_marks, &state.marks) : -1;
  xor_cursor(console.screen(), state);
}

void browse_points(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                   const PlotRequest& request) {
  start_browsing(console, state, profile);
  console.display().picture_ready();
  PlotSaving saving;
  // The table holds the points drawn: a sweep may hand over one more than the plot shows.
  PlotRequest shown = request;
  shown.count = state.point_count;
  for (;;) {
    const std::string key = poll_key(console);
    if (key.empty()) continue;
    take_note_off(console.screen(), saving);
    if (is_save_key(key)) {
      save_plot(console, saving, profile, shown);
      continue;
    }
    if (key.size() == 1 && key[0] == kEsc) {
      console.tone(350, 5);
      return;
    }
    if (key.size() == 2) {
      move_cursor(console, state, static_cast<unsigned char>(key[1]));
      follow_cursor(console, state, request);
    }
    act(console, state, profile, request, viewer_key(key, profile));
    show_readout(console, state, profile, request);
  }
}

void move_cursor(console::Console& console, ViewerState& state, int code) {
  int step = 0;
  if (code == platform::scan::kRight) step = 1;
  if (code == platform::scan::kLeft) step = -1;
  if (step == 0) return;
  const int n = state.point_count;
  if (n == 0) {
    console.tone(250, 0.7f);
    return;
  }
  int& index = state.cursor.cursor_index;
  xor_cursor(console.screen(), state);
  index += step;
  if (index > n) {
    index = n;
    console.tone(250, 0.7f);
  }
  if (index < 1) {
    index = 1;
    console.tone(250, 0.7f);
  }
  xor_cursor(console.screen(), state);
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
