/*
 * Builds the numeric parts of escape sequences by appending to the caller's string.
 */
#include "platform/escapes/escape_sequences.h"

namespace platform::escape {

void append_decimal(std::string& out, int n) {
  char digits[12];
  int count = 0;
  // Digits come lowest first, 25 as 5 then 2, hence the backward copy; testing last gives 0 its
  // one digit.
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out.push_back(digits[--count]);
}

void append_cursor_move(std::string& out, int row, int col) {
  out += "\x1b[";
  append_decimal(out, row);
  out.push_back(';');
  append_decimal(out, col);
  out.push_back('H');
}

}  // namespace platform::escape
