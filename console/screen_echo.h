// The echo of a typed line on the Screen and the front end, for the console's input services.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/input/keyboard.h"
#include "platform/input/line_editor.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"

namespace console {

// Draws a typed line on the screen as it is typed, and again from its first changed character
// when it is edited. The cell of every character is kept, so that an edit finds its place
// also where the line continues on the next row and where the screen has scrolled under it.
class ScreenEcho : public platform::LineEcho {
 public:
  ScreenEcho(platform::Screen& screen, platform::FrontEnd& display, bool interactive);

  void insert(char32_t c) override;

  // The cursor steps back over the last character and blanks it.
  void erase() override;

  void refused() override;

  // Rewrites the line from its first changed character, blanks what is left of a longer line
  // shown before, and puts the cursor in place.
  void show(std::u32string_view line, std::size_t cursor) override;

 private:
  struct Place {
    int row;
    int col;
  };
  static constexpr std::size_t kPlaces = platform::LineEditor::kCapacity;
  static constexpr std::size_t kBlank = static_cast<std::size_t>(-1);

  // Writes character `index` of the line (or, with index kBlank, a blank that is no part of
  // it) at the cursor and keeps its cell; a line from a stream may go on past the cells kept. A
  // character that wraps below row 24 scrolls rows 1-24, and the cells kept there move up with
  // them.
  void put(char32_t c, std::size_t index);

  static void scrolled(Place& p);

  // Puts the screen's cursor before character `index` of the line shown (after its last one
  // for index == shown_), as typing would have left it: the character before is written
  // again where the cursor must stand past the last column.
  void move_before(std::size_t index);

  platform::Screen& screen_;
  platform::FrontEnd& display_;
  bool interactive_;
  Place start_;            // the cursor before the first character
  std::size_t shown_ = 0;  // characters of the line on the screen
  std::array<Place, kPlaces> places_{};
  std::array<char32_t, kPlaces> chars_{};
};

}  // namespace console
