// Which picture of the graphics screen a terminal gets: an image in true pixels (kitty or
// sixel) where it shows them, braille characters where it has UTF-8, an ASCII picture where it
// has not. Pure: the front end gathers what it is told and asks here.
#pragma once

#include <optional>

#include "platform/image/image_types.h"
#include "platform/terminal/terminal_replies.h"

namespace platform {

enum class Picture { kBraille, kAscii, kSixel, kKitty };

// The picture named by the value of CONTROL_TOOLKIT_GRAPHICS ("kitty", "sixel", "braille",
// "ascii"); none for no value or any other.
std::optional<Picture> forced_picture(const char* value);

// The terminal's cell size: from its window size in pixels (TIOCGWINSZ: the pixels over the
// columns and rows) where it gives one, else from its reply to CSI 16 t, else 8 x 16.
CellSize cell_size(int window_pixels_x, int window_pixels_y, int cols, int rows,
                   const TerminalAnswers& answers);

// The picture: a forced one as it is; else kitty, then sixel, where the terminal answered
// that it shows them and its cells are at least 8 x 8 pixels (so that the image, scaled to
// cover the 80 x 25 cells, loses no pixel); else braille in a UTF-8 locale and ASCII in any
// other.
Picture choose_picture(const TerminalAnswers& answers, std::optional<Picture> forced, bool utf8,
                       CellSize cells);

// Whether a picture is an image in true pixels.
inline bool is_image(Picture p) {
  return p == Picture::kSixel || p == Picture::kKitty;
}

}  // namespace platform
