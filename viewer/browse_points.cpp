/*
 * Lets the user walk a cursor over a drawn plot until Esc. start_browsing resets the state and
 * draws the cursor, then browse_points polls for keys. Save keys and Esc are dealt with at once;
 * other keys reach act_on_key and refresh the readout, after move_cursor if they are two
 * characters long. The cursor is drawn by XOR, so a second draw at the same point removes it.
 */
#include "viewer/browse_points.h"

#include "platform/input/key_decode.h"
#include "viewer/files/plot_file.h"
#include "viewer/plot/key_polling.h"
#include "viewer/plot/plot_redraw.h"
#include "viewer/plot/zoom.h"
#include "viewer/readout.h"

namespace viewer {

namespace {

constexpr char kEsc = 27;

}  // namespace

void start_browsing(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                    VisitOverlays& overlays) {
  state.cursor.cursor_index = 1;
  state.design_lines = false;
  start_zoom(state.zoom, state.frame);
  register_overlays(state, profile, overlays);
  xor_cursor(console.screen(), state);
}

void browse_points(console::Console& console, ViewerState& state, const ViewerProfile& profile,
                   const PlotRequest& request, LocusExtras* extras) {
  VisitOverlays overlays;
  start_browsing(console, state, profile, overlays);
  console.display().picture_ready();
  Visit visit{console, state, profile, request, extras, overlays};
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
      // The marks' drawing reads `overlays`, which ends with the visit.
      clear_overlays(state);
      return;
    }
    if (key.size() == 2) {
      // The second character is the scan code; without the cast a code above 127 could turn
      // negative.
      move_cursor(console, state, static_cast<unsigned char>(key[1]));
      follow_cursor(console, state, request);
    }
    act_on_key(visit, key);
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
  // Takes the cursor off at the old index, so it must come before the step. With n = 5 and index
  // 5, Right gives 6, which is set back to 5 with a tone, and the last call redraws the cursor
  // where it was.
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

}  // namespace viewer
