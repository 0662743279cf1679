// A reader of PNG files of its own, for the tests of the plot's saved picture: independent of
// the library that writes them, it checks every chunk's CRC and the chunk order, inflates the
// image data with zlib and undoes each row's filter (all five kinds). 8-bit grey only, as the
// plot's picture is; anything else is refused with a reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, top first
  std::string fault;                 // empty when the file was read

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

GreyPicture read_grey_png(std::string_view bytes);

}  // namespace testing_support
