// Decoding of the byte sequences a terminal sends for keys into the keys of a PC keyboard:
// an ordinary key is one character, an extended key is character 0 followed by its scan code.
// The terminal's replies to the front end's queries are told apart here too, so that they
// never reach the typed input.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// PC scan codes of the extended keys.
namespace scan {
inline constexpr char kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
inline constexpr char kHome = 71, kEnd = 79, kPageUp = 73, kPageDown = 81;
inline constexpr char kInsert = 82, kDelete = 83;
inline constexpr char kF1 = 59;  // F1 to F10 are 59 to 68
}  // namespace scan

struct KeyMatch {
  enum Kind {
    kKey,       // a key sequence: `key` is the PC key, "" for a sequence that has no PC key
    kReply,     // a reply of the terminal (or the broken start of one): no key
    kNeedMore,  // the start of a sequence; more bytes decide
    kNoMatch,   // no sequence: a lone ESC
  } kind;
  std::string key;
  std::size_t used = 0;  // kKey, kReply: bytes of the sequence taken
};

// Matches the start of `bytes`, which begins with ESC, against the escape sequences of the
// common terminals (CSI and SS3 forms of the arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F10)
// and the CSI replies (Device Attributes "CSI ? ... c", window reports "CSI ... t"). With
// `terminal_strings` it also knows the string replies that only a terminal in raw mode sends
// back: the colours "OSC 10 ; ..." and "OSC 11 ; ..." and the kitty graphics "APC G ...", each
// ended by BEL or ST; otherwise "ESC ]" and "ESC _" are a lone ESC and what follows it.
KeyMatch decode_escape(std::string_view bytes, bool terminal_strings = false);

}  // namespace platform
