// Decoding of the byte sequences a terminal sends for keys into the keys of a PC keyboard:
// an ordinary key is one character, an extended key is character 0 followed by its scan code.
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
  enum Kind { kKey, kNeedMore, kNoMatch } kind;
  std::string key;       // kKey: "" for a known sequence that has no PC key, else the key
  std::size_t used = 0;  // kKey: bytes of the sequence taken
};

// Matches the start of `bytes`, which begins with ESC, against the escape sequences of the
// common terminals (CSI and SS3 forms of the arrows, Home, End, PgUp, PgDn, Ins, Del, F1-F10).
KeyMatch decode_escape(std::string_view bytes);

}  // namespace platform
