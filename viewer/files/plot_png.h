// The graphics screen as a PNG picture, as the plane holds it (its text included, in the
// program's own 8 x 8 font): every pixel of the 640 x 200 plane 2 pixels wide and 5 high, so
// 1280 x 1000, the whole scaling nearest to the screen's 4:3; 8-bit grey, each pixel's shade
// from plot_pixel_shade.
#pragma once

#include <cstdint>

#include "platform/screen/screen.h"

namespace viewer {

inline constexpr int kPictureScaleX = 2;
inline constexpr int kPictureScaleY = 5;
inline constexpr int kPictureWidth = platform::kPixelWidth * kPictureScaleX;
inline constexpr int kPictureHeight = platform::kPixelHeight * kPictureScaleY;

// The grey of the plane's pixel (x, y) in the picture, 0 (black) to 255 (white): dark where it
// is set, grey (128) where only lines set it, white where it is not set.
std::uint8_t plot_pixel_shade(const platform::Screen& screen, int x, int y);

// Writes the picture of `screen` to `fd`: 0, or the errno of the failure.
int write_plot_png(int fd, const platform::Screen& screen);

}  // namespace viewer
