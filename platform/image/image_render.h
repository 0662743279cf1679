// The graphics screen as an image, in a terminal that shows sixel or kitty images: the whole
// plane first, then, frame by frame, only the cells whose pixels changed. Pure: the bytes are
// appended to a frame that the front end sends.
//
// Sixel: each rectangle of changed cells is one sixel image at its top-left cell; text written
// over the cells, or a screen clear, removes it. Kitty: the whole plane is one image (the base,
// z-index 0), and a change re-sends the tiles of 8 cells of one row that it touches, each an
// image of its own id above the base (z-index 1), so that the terminal holds at most one base
// and one image per tile however long the cursor walks; leaving deletes them by id.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/image/image_pixels.h"
#include "platform/image/image_types.h"
#include "platform/image/kitty_image.h"
#include "platform/screen/screen.h"

namespace platform {

inline constexpr int kTileCols = 8;
inline constexpr int kTilesPerRow = kCols / kTileCols;
inline constexpr int kTileCount = kTilesPerRow * kRows;
// Our kitty image ids: the base, then one per tile.
inline constexpr std::uint32_t kKittyBaseId = 0x43540000;
inline std::uint32_t kitty_tile_id(std::size_t index) {
  return kKittyBaseId + 1 + static_cast<std::uint32_t>(index);
}
inline std::size_t kitty_tile_index(int row, int tile) {
  return static_cast<std::size_t>((row - 1) * kTilesPerRow + tile);
}

struct ImageStyle {
  ImageProtocol protocol = ImageProtocol::kSixel;
  CellSize cells;
  Rgb foreground{255, 255, 255};
  Rgb background{0, 0, 0};
  // The rows shown as image, from row 1: all 25, or 24 for sixel in a terminal of exactly 25
  // rows, which cannot draw a sixel image in its last row; the rest stays text.
  int image_rows = kRows;
  friend bool operator==(const ImageStyle&, const ImageStyle&) = default;
};

// The pixels of one cell, bit 63 the top-left one: which are set, and which of them are line
// pixels.
struct CellBits {
  std::uint64_t set = 0;
  std::uint64_t line = 0;
  friend bool operator==(const CellBits&, const CellBits&) = default;
};

// What the terminal's image shows, as far as we know it.
struct ImageFront {
  bool valid = false;  // false: the next frame sends the whole plane
  std::uint64_t version = 0;
  std::array<CellBits, kRows * kCols> cells{};  // the 8 x 8 pixels of each cell as sent
  bool base_shown = false;                      // kitty: the base image
  std::bitset<kTileCount> tiles_shown;          // kitty: the tiles above it
};

// The 8 x 8 pixels of a cell, row by row, bit 63 the top-left one: the set pixels, and of those
// the line pixels.
CellBits cell_pixels(const Screen& screen, int row, int col);

// Appends the bytes that bring the image up to date, each image placed with a cursor move to
// its cell, and updates `front`. Leaves the cursor where the last image put it.
void render_image(const Screen& screen, ImageFront& front, const ImageStyle& style,
                  KittyEncoder& kitty, std::string& out);

// Appends the deletion of every kitty image shown (a sixel image goes with the screen clear
// that follows).
void append_image_deletion(const ImageFront& front, const ImageStyle& style, std::string& out);
// The same, after which `front` knows no image shown and is invalid.
void remove_image(ImageFront& front, const ImageStyle& style, std::string& out);

}  // namespace platform
