/*
 * Draws the step-response page and returns without waiting for a key, which is left to the caller.
 * The heading and lines are printed first, then draw_step_picture adds the graph, then the key
 * line follows. Within the picture, step_frame supplies the bounds and one OverlayPen turns times
 * and values into pixel positions; the solid strokes go through line_between.
 */
#include "viewer/pages/step_page.h"

#include <cmath>

#include "viewer/plot/graphics.h"
#include "viewer/plot/overlay_pen.h"
#include "viewer/plot/plot_area.h"

namespace viewer {

namespace {

constexpr std::string_view kHeading = "Step response";
constexpr std::string_view kKeys = "S: save  any key: back";
constexpr int kFirstLineRow = 3;
constexpr int kLastLineRow = 23;

bool finite(PixelPos p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// A position that is not finite drops both segments that touch it, so the curve shows a gap and
// resumes at the next finite pair. The test is needed here because draw_pixel_line has none: NaN
// gets outcode 0, counts as on the plane and would reach lround.
void line_between(platform::Screen& screen, PixelPos a, PixelPos b, platform::Ink ink) {
  if (finite(a) && finite(b)) draw_pixel_line(screen, a.x, a.y, b.x, b.y, ink);
}

}  // namespace

PlotFrame step_frame(const StepPicture& picture) {
  return {0, static_cast<float>(picture.tend), static_cast<float>(picture.ymin),
          static_cast<float>(picture.ymax)};
}

void draw_step_picture(platform::Screen& screen, const GraphicsWindow& window,
                       const StepPicture& picture) {
  const int count = static_cast<int>(picture.samples.size());
  // Two samples are the least that work, as the time step below divides by count - 1. The axes are
  // left out too in this case.
  if (!picture.has_curve || count < 2) return;
  const PlotFrame frame = step_frame(picture);
  OverlayPen pen(screen, window, frame, plot_area(window, kScrolledRows), kScrolledRows);
  const auto at = [&](double t, double y) {
    return pen.pixel_of(static_cast<float>(t), static_cast<float>(y));
  };
  // The axes first and dim, the curve over them in the full shade.
  line_between(screen, at(0, 0), at(picture.tend, 0), platform::Ink::kLine);
  line_between(screen, at(0, picture.ymin), at(0, picture.ymax), platform::Ink::kLine);
  if (picture.has_final) {
    const double f = picture.final_value;
    // A final value of 5 gives a band of 0.1 and lines at 4.9, 5 and 5.1. With fabs the band stays
    // positive for a negative final value; at 0 the three lines coincide.
    const double band = std::fabs(f) / 50;
    for (const double level : {f - band, f, f + band}) {
      pen.dotted_line(0, level, picture.tend, level, platform::Ink::kLine);
    }
  }
  PixelPos previous = at(0, picture.samples[0]);
  for (int i = 1; i < count; ++i) {
    // The product is a double before the division, so no fraction is lost: with tend 10 and 5
    // samples, i = 1 gives 2.5 and i = 4 gives 10.
    const double t = picture.tend * i / (count - 1);
    const PixelPos p = at(t, picture.samples[i]);
    line_between(screen, previous, p, platform::Ink::kFull);
    previous = p;
  }
  if (picture.has_peak) {
    const PixelPos p = at(picture.peak_t, picture.peak_y);
    // The offsets are added after the mapping, so the cross stays 5 pixels wide and high at any
    // scale.
    line_between(screen, {p.x - 2, p.y - 2}, {p.x + 2, p.y + 2}, platform::Ink::kFull);
    line_between(screen, {p.x - 2, p.y + 2}, {p.x + 2, p.y - 2}, platform::Ink::kFull);
  }
  // The tick is centred on the final value, so a settling time without one draws nothing.
  if (picture.has_settle && picture.has_final) {
    const PixelPos p = at(picture.settle, picture.final_value);
    line_between(screen, {p.x, p.y - 3}, {p.x, p.y + 3}, platform::Ink::kFull);
  }
}

void show_step_page(console::Console& console, const ViewerState& state,
                    const StepPicture& picture) {
  set_screen_mode(console, 2, 0);
  console.locate(1, 1);
  console.print_text(kHeading, console::Ending::kNewline);
  int row = kFirstLineRow;
  for (const std::string_view line : picture.lines) {
    // Rows 3 to 23 hold 21 lines; further ones are dropped, which keeps row 25 free for the keys.
    if (row > kLastLineRow) break;
    console.locate(row++, 1);
    console.print_text(line, console::Ending::kNewline);
  }
  draw_step_picture(console.screen(), state.window, picture);
  // Row 25 with the stay ending: a newline there would scroll the page.
  console.locate(platform::kRows, 1);
  console.print_text(kKeys, console::Ending::kStay);
}

}  // namespace viewer
