// The 8 x 8 font of the graphics screen: printable ASCII and the other characters of the PC's
// code page 437 (accented letters, Greek letters, box drawing, ...), and one placeholder glyph
// for every other character.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Eight rows, top first; bit 7 of a row is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of c: its own for a character of code page 437, else the placeholder.
const Glyph& glyph_for(char32_t c);

}  // namespace platform
