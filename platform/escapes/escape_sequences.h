// Every escape sequence the programs send to a terminal, each named after what it does, and
// the builders of the ones that carry numbers. Nothing else in the toolkit spells one out.
#pragma once

#include <string>
#include <string_view>

namespace platform::escape {

// Character attributes back to normal (SGR 0).
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
// Faint (SGR 2), and back to normal intensity (SGR 22).
inline constexpr std::string_view kFaint = "\x1b[2m";
inline constexpr std::string_view kNormalIntensity = "\x1b[22m";
inline constexpr std::string_view kShowCursor = "\x1b[?25h";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";
inline constexpr std::string_view kBell = "\a";

// Normal attributes, the cursor home and the whole screen erased.
inline constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[H\x1b[2J";
// Normal attributes and the cursor shown, where the cursor stands.
inline constexpr std::string_view kResetAndShowCursor = "\x1b[0m\x1b[?25h";
// Normal attributes and the cursor shown on the line below row 25, the last of the 80 x 25
// screen.
inline constexpr std::string_view kCursorBelowScreen = "\x1b[0m\x1b[25;1H\r\n\x1b[?25h";

// The start-up queries: the kitty graphics query (a 1 x 1 image that is checked, not stored,
// with image id 31), the foreground and background colours (OSC 10 and 11), the cell size in
// pixels (CSI 16 t), and last the Primary Device Attributes, which every VT100-compatible
// terminal answers: terminals answer in order, so its reply means that no other reply is still
// to come.
inline constexpr std::string_view kGraphicsQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b]10;?\x1b\\"
    "\x1b]11;?\x1b\\"
    "\x1b[16t"
    "\x1b[c";

// String Terminator: ends a sixel image (DCS) and a kitty graphics command (APC).
inline constexpr std::string_view kStringEnd = "\x1b\\";
// Starts a sixel image: DCS P1 0 (square pixels); P2 1 (pixels not painted keep their colour);
// then the raster attributes with an aspect ratio of 1:1, to be followed by width ; height.
inline constexpr std::string_view kSixelStart = "\x1bP0;1;0q\"1;1;";
// Starts a kitty graphics command (APC G), to be followed by its keys.
inline constexpr std::string_view kKittyStart = "\x1b_G";
// Starts the kitty command that deletes an image by its id, its placements and its data, to be
// followed by i=<id>.
inline constexpr std::string_view kKittyDeleteStart = "\x1b_Ga=d,d=I,";

// Appends the decimal digits of n >= 0, as escape sequences carry their numbers.
void append_decimal(std::string& out, int n);
// Appends CSI row ; col H, the cursor move to a cell counted from 1.
void append_cursor_move(std::string& out, int row, int col);

}  // namespace platform::escape
