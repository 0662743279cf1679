// The values an image is drawn with: its two colours, the size of a terminal cell in pixels,
// and the protocol that carries it.
#pragma once

#include <cstdint>

namespace platform {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The size of a terminal cell in pixels.
struct CellSize {
  int width = 8;
  int height = 16;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

enum class ImageProtocol { kSixel, kKitty };

}  // namespace platform
