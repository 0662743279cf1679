// For the tests: the bytes a terminal sends for the keys the programs read, as typed input.
#pragma once

#include <string>

namespace typed_keys {

inline const std::string kLeft = "\x1b[D";
inline const std::string kRight = "\x1b[C";
inline const std::string kUp = "\x1b[A";
inline const std::string kDown = "\x1b[B";
inline const std::string kHome = "\x1b[H";
inline const std::string kEnd = "\x1b[F";
inline const std::string kDelete = "\x1b[3~";
inline const std::string kEsc = "\x1b";  // a lone ESC: the next byte is not '[' or 'O'

}  // namespace typed_keys
