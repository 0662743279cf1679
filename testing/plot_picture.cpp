/*
 * Decodes the PNG and compares it pixel by pixel with the shades the screen calls for. A reader's
 * fault or a wrong size returns first, so the loops index only a picture of the expected
 * dimensions.
 */
#include "testing/plot_picture.h"

#include "testing/png_reader.h"

namespace testing_support {

namespace {

int expected_shade(const platform::Screen& screen, int x, int y) {
  if (!screen.pixel(x, y)) return 255;
  return screen.line_pixel(x, y) ? 128 : 0;
}

}  // namespace

std::string plot_picture_differences(std::string_view png, const platform::Screen& screen) {
  const GreyPicture picture = read_grey_png(png);
  if (!picture.fault.empty()) return "not read: " + picture.fault;
  if (picture.width != 1280 || picture.height != 1000)
    return "size " + std::to_string(picture.width) + " x " + std::to_string(picture.height);
  int differing = 0;
  std::string first;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Integer division gives each plane pixel a block 2 wide and 5 high: picture (7, 12) is held
      // against plane (3, 2).
      if (picture.at(x, y) == expected_shade(screen, x / 2, y / 5)) continue;
      if (differing++ == 0)
        first = " (the first at " + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ" + first;
}

}  // namespace testing_support
