// The values an image is drawn with: its colours, the size of a terminal cell in pixels, and
// the protocol that carries it.
#pragma once

#include <cstdint>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The shade of line pixels: halfway between the foreground and the background, channel by
// channel, so that lines are dimmer than points in the terminal's own colours.
inline Rgb line_colour(Rgb foreground, Rgb background) {
  const auto half = [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a + b) / 2);
  };
  return {half(foreground.r, background.r), half(foreground.g, background.g),
          half(foreground.b, background.b)};
}

// The size of a terminal cell in pixels.
struct CellSize {
  int width = 8;
  int height = 16;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

enum class ImageProtocol { kSixel, kKitty };

}  // namespace platform
