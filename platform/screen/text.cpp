/*
 * Converts between UTF-8 and code points without ever failing: whatever is ill-formed, in either
 * direction, turns into U+FFFD. Decoding steps a position through the bytes and consumes at least
 * one per step, so its loop ends on any input; encoding appends one code point at a time. The
 * mapping for display stands apart and expects code points that are already decoded.
 */
#include "platform/screen/text.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

int utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms of ASCII; refusing them here is why two-byte
  // sequences need no overlong check later.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t next_code_point(std::string_view bytes, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos]);
  const int length = utf8_sequence_length(lead);
  if (length <= 1) {
    ++pos;
    return length == 0 ? kReplacement : lead;
  }
  // Keeps the lead's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F, so E2 gives 2.
  char32_t c = lead & (0x7F >> length);
  int taken = 1;
  for (; taken < length && pos + taken < bytes.size(); ++taken) {
    const auto b = static_cast<unsigned char>(bytes[pos + taken]);
    // The byte that breaks the sequence is not consumed, so C3 61 yields U+FFFD and then 'a'.
    if ((b & 0xC0) != 0x80) break;
    c = (c << 6) | (b & 0x3F);
  }
  pos += taken;
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  if (taken < length || overlong || surrogate || c > 0x10FFFF) return kReplacement;
  return c;
}

std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) out.push_back(next_code_point(bytes, pos));
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

char32_t visible_char(char32_t c) {
  // Newline, tab and escape are replaced too: 0x1B becomes U+241B.
  if (c < 0x20) return 0x2400 + c;
  if (c == 0x7F) return 0x2421;
  if (c >= 0x80 && c <= 0x9F) return kReplacement;
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace platform
