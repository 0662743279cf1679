// The graphics screen services of the viewer: screen modes, the logical window, lines, single
// pixels and sprites (key polling: key_polling.h). Every drawing call takes logical window
// coordinates and is clipped to the 640 x 200 plane: no input, however large, NaN or infinite,
// writes outside it.
#pragma once

#include "console/console.h"
#include "platform/screen/screen.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

enum class YAxis { kUp, kDown };

// Mode 2: the 640 x 200 two-colour graphics screen; mode 0: the 80 x 25 text screen. Both
// clear the whole screen. The colour switch stays in the service as the viewer calls it (always
// 0); it changes nothing here because the graphics screen has two colours only.
void set_screen_mode(console::Console& console, int mode, int colour_switch);

// x1 is pixel column 0 and x2 column 639; y1 is pixel row 0 (kDown) or row 199 (kUp) and y2
// the opposite edge. The two scale factors 639/(x2-x1) and 199/(y2-y1) are held as floats.
void set_window(GraphicsWindow& window, float x1, float y1, float x2, float y2, YAxis axis);

// The pixel column and row of a logical position as floats: the offset from the window edge
// and its product with the scale factor each rounded to float, then the nearest integer with
// halves to even. Not finite, or far off the plane, for inputs that are.
float pixel_column(const GraphicsWindow& window, float x);
float pixel_row(const GraphicsWindow& window, float y);

// A solid line in the foreground colour with both end pixels set, in `ink`: the plot's axes
// are lines, shown dimmer; the cursor cross is not.
void draw_line(platform::Screen& screen, const GraphicsWindow& window, float x1, float y1, float x2,
               float y2, platform::Ink ink = platform::Ink::kFull);

// The same between two pixel positions, which may lie anywhere but must be finite: the part on
// the plane, its ends rounded to the nearest pixels.
void draw_pixel_line(platform::Screen& screen, double px1, double py1, double px2, double py2,
                     platform::Ink ink);

// Sets the pixel of one logical point.
void plot_point(platform::Screen& screen, const GraphicsWindow& window, float x, float y);

// Copies the pixel rectangle between the pixels of the two logical corners, both included,
// into `sprite`. A corner that is not finite gives an empty sprite.
void capture_sprite(const platform::Screen& screen, const GraphicsWindow& window, float x1,
                    float y1, float x2, float y2, Sprite& sprite);

// XORs the sprite's set pixels onto the screen, its upper-left pixel on the pixel of (x, y).
// Putting the same sprite twice at the same place leaves the screen as it was.
void xor_sprite(platform::Screen& screen, const GraphicsWindow& window, float x, float y,
                const Sprite& sprite);

}  // namespace viewer
