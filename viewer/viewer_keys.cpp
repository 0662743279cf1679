#include "viewer/viewer_keys.h"

#include <string_view>

#include "viewer/files/plot_file.h"
#include "viewer/overlays/grid.h"
#include "viewer/overlays/locus_branches.h"
#include "viewer/overlays/locus_marks.h"
#include "viewer/pages/locus_pages.h"
#include "viewer/pages/step_page.h"
#include "viewer/plot/key_polling.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot/zoom.h"
#include "viewer/readout.h"

namespace viewer {

namespace {

bool has_design_lines(const ViewerProfile& profile) {
  return profile.design_row != 0;
}
bool has_grid(const ViewerProfile& profile) {
  return profile.grid_key;
}
bool has_landmark_keys(const ViewerProfile& profile) {
  return profile.landmark_keys;
}
bool always(const ViewerProfile&) {
  return true;
}

// D: the design lines on, and again off, clearing them.
void toggle_design_lines(Visit& v) {
  v.state.design_lines = !v.state.design_lines;
  if (!v.state.design_lines) clear_design_lines(v.console.screen(), v.profile);
}

void toggle_grid(Visit& v) {
  toggle_overlay(v.console, v.state, v.request, v.overlays.grid);
}

// M: the marks on, asked afresh for this sweep, or off again.
void toggle_marks(Visit& v) {
  if (v.extras == nullptr) return;
  if (!overlay_on(v.state, v.overlays.marks)) v.overlays.shown_marks = v.extras->marks();
  toggle_overlay(v.console, v.state, v.request, v.overlays.marks);
}

// B: the branches on, their pixels asked of the program for each frame they are drawn in, or
// off again.
void toggle_branches(Visit& v) {
  if (v.extras == nullptr) return;
  if (!overlay_on(v.state, v.overlays.branches)) v.overlays.branch_source = v.extras->branches();
  toggle_overlay(v.console, v.state, v.request, v.overlays.branches);
}

void zoom_in_key(Visit& v) {
  zoom_in(v.console, v.state, v.request);
}
void zoom_out_key(Visit& v) {
  zoom_out(v.console, v.state, v.request);
}
void equal_scale_key(Visit& v) {
  toggle_equal_scale(v.console, v.state, v.request);
}

// L: the landmark page, its lines worked out while the plot is still shown.
void landmark_page(Visit& v) {
  if (v.extras == nullptr) return;
  keep_plot(v.console.screen(), v.state);
  show_landmark_page(v.console, v.state, v.extras->landmark_page());
}

// Z: a damping ratio asked for, then its page; ESC at the question goes back to the plot as it
// was.
void damping_page(Visit& v) {
  if (v.extras == nullptr) return;
  keep_plot(v.console.screen(), v.state);
  console::ExactNumber zeta;
  float value = 0;
  if (!ask_damping_ratio(v.console, zeta, value)) {
    put_back_plot(v.console, v.state);
    return;
  }
  show_damping_page(v.console, v.state, value, v.extras->damping_page(zeta));
}

// T: the step response at the cursor's point, on the graphics screen over the plot; S saves
// the page, any other key (or ESC, or the end of input) goes back to the plot as it was.
void step_page(Visit& v) {
  if (v.extras == nullptr) return;
  keep_plot(v.console.screen(), v.state);
  const StepPicture picture =
      v.extras->step_response(v.request.points[v.state.cursor.cursor_index].k);
  show_step_page(v.console, v.state, picture);
  PlotSaving saving;
  for (;;) {
    const std::string key = poll_key(v.console);
    if (key.empty()) continue;
    take_note_off(v.console.screen(), saving);
    if (!is_save_key(key)) break;
    save_curve_page(v.console, saving, v.profile, v.request.title, "-step", picture.tend,
                    picture.samples);
  }
  put_back_plot(v.console, v.state);
}

// One of the viewer's keys: the characters that press it, whether the program's profile has
// it (where it has not, the key is an ordinary one), and its action. After the action the
// browse loop prints the panel again, as for any other key.
struct ViewerKey {
  std::string_view characters;
  bool (*offered)(const ViewerProfile& profile);
  void (*act)(Visit& visit);
};

// A new key is one row here. A key that turns an overlay on and off also takes an entry in
// VisitOverlays, registered in register_overlays, and toggles it with toggle_overlay; a key
// that shows a page keeps the plot (keep_plot) and shows its lines over it (locus_pages.h),
// what the program tells of them reaching the viewer through LocusExtras.
constexpr ViewerKey kViewerKeys[] = {
    {"Dd", has_design_lines, toggle_design_lines},
    {"Gg", has_grid, toggle_grid},
    {"+=", always, zoom_in_key},
    {"-", always, zoom_out_key},
    {"Ee", always, equal_scale_key},
    {"Ll", has_landmark_keys, landmark_page},
    {"Mm", has_landmark_keys, toggle_marks},
    {"Zz", has_landmark_keys, damping_page},
    {"Bb", has_landmark_keys, toggle_branches},
    {"Tt", has_landmark_keys, step_page},
};

}  // namespace

void register_overlays(ViewerState& state, const ViewerProfile& profile, VisitOverlays& overlays) {
  clear_overlays(state);
  overlays = VisitOverlays{};
  // The branches first, so that the grid's labels and the marks are drawn over them.
  if (profile.landmark_keys) {
    overlays.branches = add_overlay(state, draw_branches, &overlays.branch_source);
  }
  if (profile.grid_key) overlays.grid = add_overlay(state, draw_grid, nullptr);
  if (profile.landmark_keys) overlays.marks = add_overlay(state, draw_marks, &overlays.shown_marks);
}

void act_on_key(Visit& visit, const std::string& key) {
  if (key.size() != 1) return;
  for (const ViewerKey& k : kViewerKeys) {
    if (k.characters.find(key[0]) == std::string_view::npos) continue;
    if (k.offered(visit.profile)) k.act(visit);
    return;
  }
}

}  // namespace viewer
