/*
 * Turns a rectangle of pixels into kitty graphics commands: append_image has compress fill
 * compressed_ with one zlib stream, then cuts that into base64 chunks appended to the caller's
 * string. The encoder keeps its zlib state and both buffers between images, so each image
 * overwrites the data of the one before. Deletion needs only an id and no encoder.
 */
#include "platform/image/kitty_image.h"

#include <algorithm>

#include "platform/escapes/escape_sequences.h"

namespace platform {

namespace {

constexpr std::size_t kChunkChars = 4096;                 // base64 characters per command
// 4096 / 4 * 3 = 3072, a multiple of 3, so only an image's last chunk can end in padding.
constexpr std::size_t kChunkBytes = kChunkChars / 4 * 3;  // the bytes they carry
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void append_base64(std::string& out, const unsigned char* bytes, std::size_t size) {
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift : {18, 12, 6, 0}) out.push_back(kBase64[(v >> shift) & 63]);
  }
  // One byte left over gives two characters and "==", two give three and "="; missing bits count
  // as zero.
  if (i < size) {
    const unsigned v = bytes[i] << 16 | (i + 1 < size ? bytes[i + 1] << 8 : 0);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(i + 1 < size ? kBase64[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
}

// The trailing comma means another key must follow; both callers end their list with q=2.
void append_key(std::string& out, char key, long value) {
  out.push_back(key);
  out.push_back('=');
  if (value < 0) {
    out.push_back('-');
    value = -value;
  }
  escape::append_decimal(out, static_cast<int>(value));
  out.push_back(',');
}

}  // namespace

KittyEncoder::KittyEncoder() = default;

KittyEncoder::~KittyEncoder() {
  if (ready_) deflateEnd(&stream_);
}

// The image's RGB rows through one zlib stream, row by row, so that no whole image is ever
// held uncompressed.
void KittyEncoder::compress(const ImagePixels& pixels, Rgb foreground, Rgb background) {
  compressed_.clear();
  // The stream is made for the first image and kept for the next ones.
  if (!ready_) ready_ = deflateInit(&stream_, Z_BEST_COMPRESSION) == Z_OK;
  // compressed_ stays empty here, and the next image tries the setup again.
  if (!ready_) return;
  // Starts a fresh stream for this image while keeping the memory zlib has allocated.
  deflateReset(&stream_);
  row_.resize(static_cast<std::size_t>(pixels.width()) * 3);
  const Rgb line = line_colour(foreground, background);
  // One pass more than there are rows: the last feeds no input and ends the stream with Z_FINISH.
  for (int y = 0; y <= pixels.height(); ++y) {
    const bool last = y == pixels.height();
    if (!last) {
      for (int x = 0; x < pixels.width(); ++x) {
        const Shade shade = pixels.shade(x, y);
        const Rgb c = shade == Shade::kBackground ? background
                      : shade == Shade::kLine     ? line
                                                  : foreground;
        row_[3 * x] = static_cast<char>(c.r);
        row_[3 * x + 1] = static_cast<char>(c.g);
        row_[3 * x + 2] = static_cast<char>(c.b);
      }
    }
    stream_.next_in = reinterpret_cast<Bytef*>(row_.data());
    stream_.avail_in = last ? 0 : static_cast<uInt>(row_.size());
    // A completely filled output buffer may mean that deflate holds more, so compressed_ grows and
    // deflate runs again until space is left over; the resize after each call trims the unused
    // tail.
    do {
      const std::size_t used = compressed_.size();
      compressed_.resize(used + std::max<std::size_t>(row_.size() / 4, 1024));
      stream_.next_out = reinterpret_cast<Bytef*>(compressed_.data() + used);
      stream_.avail_out = static_cast<uInt>(compressed_.size() - used);
      deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
      compressed_.resize(compressed_.size() - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }
}

void KittyEncoder::append_image(std::string& out, const ImagePixels& pixels, Rgb foreground,
                                Rgb background, std::uint32_t id, int z) {
  compress(pixels, foreground, background);
  const auto* bytes = reinterpret_cast<const unsigned char*>(compressed_.data());
  const std::size_t size = compressed_.size();
  std::size_t sent = 0;
  // 7000 compressed bytes go as 3072, 3072 and 856: the first two chunks carry m=1, the last m=0.
  // Only the first describes the image.
  do {
    const std::size_t chunk = std::min(kChunkBytes, size - sent);
    const bool more = sent + chunk < size;
    out += escape::kKittyStart;
    if (sent == 0) {
      out += "a=T,f=24,o=z,";
      append_key(out, 's', pixels.width());
      append_key(out, 'v', pixels.height());
      append_key(out, 'c', pixels.rect().cols);
      append_key(out, 'r', pixels.rect().rows);
      append_key(out, 'i', id);
      out += "p=1,";
      append_key(out, 'z', z);
      out += "C=1,";
    }
    out += "q=2,m=";
    out.push_back(more ? '1' : '0');
    out.push_back(';');
    append_base64(out, bytes + sent, chunk);
    out += escape::kStringEnd;
    sent += chunk;
  } while (sent < size);
}

void append_kitty_delete(std::string& out, std::uint32_t id) {
  out += escape::kKittyDeleteStart;
  append_key(out, 'i', id);
  out += "q=2";
  out += escape::kStringEnd;
}

}  // namespace platform
