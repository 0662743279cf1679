// What the terminal's replies to the start-up queries (escape::kGraphicsQueries) tell: whether
// it shows kitty or sixel images, its colours and the size of its cells in pixels.
#pragma once

#include <string_view>

#include "platform/image/image_types.h"

namespace platform {

struct TerminalAnswers {
  bool attributes = false;  // the Device Attributes reply has come
  bool sixel = false;       // it lists 4: sixel graphics
  bool kitty = false;       // the kitty graphics query was answered OK
  bool foreground_known = false;
  bool background_known = false;
  Rgb foreground{255, 255, 255};  // white on black, as the PC showed them, until told
  Rgb background{0, 0, 0};
  int cell_width = 0;  // in pixels, from the reply to CSI 16 t; 0 while unknown
  int cell_height = 0;
};

// Records what one reply tells (the bytes decode_escape took as a reply); a reply to nothing
// we asked, or a broken one, changes nothing.
void record_reply(TerminalAnswers& answers, std::string_view reply);

}  // namespace platform
