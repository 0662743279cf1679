/*
 * Repaints the plot area from state instead of undoing earlier drawing: background first, then
 * axes and dots, then overlays on top. The cursor stays outside that sequence as an XOR sprite, so
 * a toggle brackets the repaint with two matching XORs.
 */
#include "viewer/plot/plot_redraw.h"

#include "viewer/plot/graphics.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_area.h"

namespace viewer {

void xor_cursor(platform::Screen& screen, const ViewerState& state) {
  if (state.point_count == 0) return;
  const ScreenPoint& p = state.points[state.cursor.cursor_index];
  xor_sprite(screen, state.window, p.sx - CursorState::kOffsetX, p.sy - CursorState::kOffsetY,
             state.cursor.sprite);
}

void draw_plot_again(platform::Screen& screen, const ViewerState& state,
                     const PlotRequest& request) {
  const ZoomState& zoom = state.zoom;
  draw_background(screen, plot_area(state.window, kScrolledRows));
  // At depth 0 the null window turns clipping off, even at equal scale; deeper, clipping follows
  // the window as shown, widening included.
  draw_plot_layer(screen, state.window, state.frame, zoom.depth == 0 ? nullptr : &zoom.shown,
                  request.points, state.points, state.point_count, kScrolledRows);
  draw_overlays(screen, state);
}

void toggle_overlay(console::Console& console, ViewerState& state, const PlotRequest& request,
                    int id) {
  // With 3 overlays registered, id 3 returns here, before the first XOR, so the cursor's pair
  // stays balanced.
  if (id < 0 || id >= state.overlays.count) return;
  platform::Screen& screen = console.screen();
  xor_cursor(screen, state);
  state.overlays.entries[id].on = !state.overlays.entries[id].on;
  draw_plot_again(screen, state, request);
  xor_cursor(screen, state);
}

}  // namespace viewer
