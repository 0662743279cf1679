// A sixel image of a rectangle of cells: the set pixels in the foreground colour (register 1),
// or in the line colour (register 2) where only lines set them, the clear ones in the
// background colour (register 0). Every pixel of the image is painted and every other pixel is
// left as it is (P2 = 1), so the image is exact in any sixel terminal whatever it does with the
// background, and the last band, which reaches below the rectangle when its height is not a
// multiple of 6, changes nothing there. Each band is first painted whole in the background
// colour, a run that costs a few bytes, and then its set pixels on top, colour by colour.
#pragma once

#include <string>

#include "platform/image/image_pixels.h"
#include "platform/image/image_types.h"

namespace platform {

// Appends the image as one DCS string, to be drawn at the cursor (its top-left pixel on the
// top-left pixel of the cursor's cell).
void append_sixel(std::string& out, const ImagePixels& pixels, Rgb foreground, Rgb background);

}  // namespace platform
