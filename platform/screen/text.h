// Text helpers shared by the screen and the front ends: UTF-8 in and out, and the visible
// placeholders that keep control characters from ever reaching a terminal as such.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The length of the UTF-8 sequence that `lead` starts: 1 to 4, or 0 for a byte that cannot
// start one (a continuation byte, or a lead that only ever starts an invalid sequence).
int utf8_sequence_length(unsigned char lead);
// Decodes UTF-8; every invalid or truncated sequence becomes U+FFFD.
std::u32string decode_utf8(std::string_view bytes);
// The code point that starts at bytes[pos] (pos < bytes.size()); pos moves past it.
char32_t next_code_point(std::string_view bytes, std::size_t& pos);
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view text);

// The character a terminal may show for c: control characters C0 become the control pictures
// U+2400-U+241F, DEL becomes U+2421, C1 controls and invalid code points become U+FFFD.
char32_t visible_char(char32_t c);

}  // namespace platform
