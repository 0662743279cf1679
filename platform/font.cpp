// Placeholder until the font lands: every character is a hollow box.
#include "platform/font.h"

namespace platform {

const Glyph& glyph_for(char32_t c) {
  static constexpr Glyph kBlank{};
  static constexpr Glyph kBox{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
  return c == U' ' ? kBlank : kBox;
}

}  // namespace platform
