/*
 * Inflates through a fixed buffer, piece by piece, so the inflated size need not be known
 * beforehand.
 */
#include "testing/zlib_inflate.h"

#include <zlib.h>

namespace testing_support {

bool inflate_all(std::string_view in, std::string& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  char buffer[65536];
  int status;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    // Input cut short ends here with Z_BUF_ERROR, once inflate can make no more progress.
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (status != Z_STREAM_END);
  // Bytes after the stream's end give false, though out keeps what was inflated.
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}

}  // namespace testing_support
