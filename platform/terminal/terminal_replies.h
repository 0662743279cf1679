// The queries a terminal front end sends once at start-up, when a program shows the graphics
// screen, and what the terminal's replies to them tell: whether it shows kitty or sixel
// images, its colours and the size of its cells in pixels.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The kitty graphics query (a 1 x 1 image that is checked, not stored), the foreground and
// background colours (OSC 10 and 11), the cell size in pixels (CSI 16 t), and last the Primary
// Device Attributes, which every VT100-compatible terminal answers: terminals answer in order,
// so its reply means that no other reply is still to come.
inline constexpr std::string_view kGraphicsQueries =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
    "\x1b]10;?\x1b\\"
    "\x1b]11;?\x1b\\"
    "\x1b[16t"
    "\x1b[c";

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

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
