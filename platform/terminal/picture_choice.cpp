/*
 * Settles the picture in steps that the caller chains: a name may force one, the cell size comes
 * from the best source at hand, and the choice weighs both against the terminal's answers and the
 * locale.
 */
#include "platform/terminal/picture_choice.h"

#include <array>
#include <string_view>

#include "platform/screen/screen.h"

namespace platform {

namespace {

struct PictureName {
  std::string_view name;
  Picture picture;
};

constexpr std::array<PictureName, 4> kPictureNames{{{"kitty", Picture::kKitty},
                                                    {"sixel", Picture::kSixel},
                                                    {"braille", Picture::kBraille},
                                                    {"ascii", Picture::kAscii}}};

}  // namespace

std::optional<Picture> forced_picture(const char* value) {
  if (value == nullptr) return std::nullopt;
  for (const PictureName& p : kPictureNames) {
    // Compares the whole text, case included, so "Sixel" names nothing.
    if (p.name == value) return p.picture;
  }
  return std::nullopt;
}

CellSize cell_size(int window_pixels_x, int window_pixels_y, int cols, int rows,
                   const TerminalAnswers& answers) {
  // Fewer pixels than columns or rows would divide down to a cell of size 0, so such a window
  // counts as unknown.
  if (window_pixels_x > 0 && window_pixels_y > 0 && cols > 0 && rows > 0 &&
      window_pixels_x >= cols && window_pixels_y >= rows) {
    // Rounds down: 805 pixels over 80 columns give a width of 10.
    return {window_pixels_x / cols, window_pixels_y / rows};
  }
  if (answers.cell_width > 0 && answers.cell_height > 0) {
    return {answers.cell_width, answers.cell_height};
  }
  return {};
}

Picture choose_picture(const TerminalAnswers& answers, std::optional<Picture> forced, bool utf8,
                       CellSize cells) {
  if (forced) return *forced;
  const bool lossless = cells.width >= kCellPixels && cells.height >= kCellPixels;
  if (lossless && answers.kitty) return Picture::kKitty;
  if (lossless && answers.sixel) return Picture::kSixel;
  return utf8 ? Picture::kBraille : Picture::kAscii;
}

}  // namespace platform
