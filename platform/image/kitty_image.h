// Images in the kitty graphics protocol: a rectangle of cells sent as RGB pixels, compressed
// with zlib (o=z), in base64 chunks of at most 4096 characters, displayed at the cursor over
// exactly its cells without moving the cursor, and deleted again by its id. Every command asks
// for no reply (q=2), so that nothing comes back into the typed input.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

#include "platform/image/image_pixels.h"
#include "platform/image/image_types.h"

namespace platform {

class KittyEncoder {
 public:
  KittyEncoder();
  ~KittyEncoder();
  KittyEncoder(const KittyEncoder&) = delete;
  KittyEncoder& operator=(const KittyEncoder&) = delete;

  // Appends the image with image id `id` (replacing an image of that id) and its placement at
  // the cursor with z-index `z`, scaled to the rectangle's cells: set pixels in the foreground
  // colour (line pixels in line_colour), clear ones in the background colour.
  void append_image(std::string& out, const ImagePixels& pixels, Rgb foreground, Rgb background,
                    std::uint32_t id, int z);

 private:
  void compress(const ImagePixels& pixels, Rgb foreground, Rgb background);

  z_stream stream_{};
  bool ready_ = false;      // the zlib stream is set up
  std::string row_;         // one pixel row as RGB
  std::string compressed_;  // the zlib stream of the image
};

// Appends the deletion of the image with id `id`, its placements and its data.
void append_kitty_delete(std::string& out, std::uint32_t id);

}  // namespace platform
