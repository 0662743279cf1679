/*
 * Reads a PNG in two passes: a walk over the chunks that collects the IDAT bytes, then inflation
 * and the undoing of the row filters. Each failure returns through refused(), so a caller sees
 * either a full picture with an empty fault or an empty picture with a reason. Pixels are restored
 * from top left to bottom right, since each may need its restored neighbours.
 */
#include "testing/png_reader.h"

#include <zlib.h>

#include <cstdlib>

#include "testing/zlib_inflate.h"

namespace testing_support {

namespace {

std::uint32_t big_endian(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Ties go to a, then b, as the PNG standard fixes; another order would restore other pixels. With
// a = 10, b = 20 and c = 15, p is 15 and the distances are 5, 5 and 0, so c is returned.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

GreyPicture refused(std::string why) {
  GreyPicture p;
  p.fault = std::move(why);
  return p;
}

}  // namespace

GreyPicture read_grey_png(std::string_view bytes) {
  constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  if (!bytes.starts_with(kSignature)) return refused("no PNG signature");
  GreyPicture picture;
  std::string data;
  bool header = false, ended = false;
  for (std::size_t at = kSignature.size(); !ended;) {
    // Length, type and CRC take 12 bytes. With these known to be there, the subtraction below
    // cannot go under zero.
    if (at + 12 > bytes.size()) return refused("a chunk runs past the end");
    const std::uint32_t length = big_endian(bytes, at);
    if (length > bytes.size() - at - 12) return refused("a chunk runs past the end");
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view body = bytes.substr(at + 8, length);
    const std::uint32_t crc = big_endian(bytes, at + 8 + length);
    const auto* typed = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
    // The CRC covers the type and the body but not the length field.
    if (crc32(0, typed, length + 4) != crc) return refused("bad CRC in " + std::string(type));
    at += 12 + length;
    if (!header && type != "IHDR") return refused("IHDR is not first");
    if (type == "IHDR") {
      if (header || length != 13) return refused("bad IHDR");
      header = true;
      picture.width = static_cast<int>(big_endian(body, 0));
      picture.height = static_cast<int>(big_endian(body, 4));
      if (body[8] != 8 || body[9] != 0) return refused("not 8-bit grey");
      if (body[10] != 0 || body[11] != 0 || body[12] != 0) return refused("interlaced or unknown");
    } else if (type == "IDAT") {
      data.append(body);
    } else if (type == "IEND") {
      ended = true;
      if (at != bytes.size()) return refused("bytes after IEND");
    } else if (!(type[0] & 0x20)) {
      // A capital first letter (bit 0x20 clear) marks a chunk that a reader must understand;
      // others, such as tEXt, are passed over.
      return refused("unknown critical chunk " + std::string(type));
    }
  }
  std::string raw;
  if (!inflate_all(data, raw)) return refused("the image data does not inflate");
  const std::size_t stride = static_cast<std::size_t>(picture.width);
  // A filter byte precedes each row, so 3 by 2 pixels need (3 + 1) * 2 = 8 bytes.
  if (raw.size() != (stride + 1) * picture.height) return refused("wrong amount of image data");
  picture.pixels.assign(stride * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    const int filter = static_cast<unsigned char>(raw[y * (stride + 1)]);
    for (std::size_t x = 0; x < stride; ++x) {
      const int value = static_cast<unsigned char>(raw[y * (stride + 1) + 1 + x]);
      const int left = x > 0 ? picture.pixels[y * stride + x - 1] : 0;
      const int up = y > 0 ? picture.pixels[(y - 1) * stride + x] : 0;
      const int corner = x > 0 && y > 0 ? picture.pixels[(y - 1) * stride + x - 1] : 0;
      int predicted;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = left;
          break;
        case 2:
          predicted = up;
          break;
        case 3:
          predicted = (left + up) / 2;
          break;
        case 4:
          predicted = paeth(left, up, corner);
          break;
        default:
          return refused("unknown filter " + std::to_string(filter));
      }
      // The sum wraps at 256, as the filter's subtraction did: 250 + 10 gives 4.
      picture.pixels[y * stride + x] = static_cast<std::uint8_t>(value + predicted);
    }
  }
  return picture;
}

}  // namespace testing_support
