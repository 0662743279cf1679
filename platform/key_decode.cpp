/*
 * Turns the escape sequence at the start of a buffer into a PC key and the number of bytes it
 * took. decode_escape chooses the form by the second byte: "[" goes to decode_csi, which scans for
 * the final byte, while "O" is settled by the third byte. Both end in a table lookup that reports
 * even an unlisted sequence as kKey, with an empty key, so that its length is still known. Nothing
 * is kept between calls, so after kNeedMore the same bytes must be passed again with more behind
 * them.
 */
#include "platform/key_decode.h"

#include <array>

namespace platform {

namespace {

constexpr char kEsc = 27;
constexpr std::size_t kMaxSequence = 16;  // a longer CSI is taken whole as an unknown key

struct FinalKey {
  char final;
  char scan;
};

// Keys named by the final byte of "ESC [ ... X" or "ESC O X".
constexpr std::array<FinalKey, 10> kFinalKeys{{{'A', scan::kUp},
                                               {'B', scan::kDown},
                                               {'C', scan::kRight},
                                               {'D', scan::kLeft},
                                               {'H', scan::kHome},
                                               {'F', scan::kEnd},
                                               {'P', scan::kF1},
                                               {'Q', scan::kF1 + 1},
                                               {'R', scan::kF1 + 2},
                                               {'S', scan::kF1 + 3}}};

// Numbers may share a scan code: 1 and 7 both give Home, 4 and 8 both give End. A number not in
// the table, such as 16, gives the empty key.
struct TildeKey {
  int number;
  char scan;
};

// Keys named by the number of "ESC [ n ~".
constexpr std::array<TildeKey, 18> kTildeKeys{{{1, scan::kHome},
                                               {2, scan::kInsert},
                                               {3, scan::kDelete},
                                               {4, scan::kEnd},
                                               {5, scan::kPageUp},
                                               {6, scan::kPageDown},
                                               {7, scan::kHome},
                                               {8, scan::kEnd},
                                               {11, scan::kF1},
                                               {12, scan::kF1 + 1},
                                               {13, scan::kF1 + 2},
                                               {14, scan::kF1 + 3},
                                               {15, scan::kF1 + 4},
                                               {17, scan::kF1 + 5},
                                               {18, scan::kF1 + 6},
                                               {19, scan::kF1 + 7},
                                               {20, scan::kF1 + 8},
                                               {21, scan::kF1 + 9}}};

std::string extended(char scan_code) {
  // The braces build the string from two characters; a C string would end at the leading zero.
  return std::string{'\0', scan_code};
}

KeyMatch key_of_final(char final, std::size_t used) {
  for (const FinalKey& k : kFinalKeys) {
    if (k.final == final) return {KeyMatch::kKey, extended(k.scan), used};
  }
  return {KeyMatch::kKey, "", used};
}

KeyMatch key_of_number(int number, std::size_t used) {
  for (const TildeKey& k : kTildeKeys) {
    if (k.number == number) return {KeyMatch::kKey, extended(k.scan), used};
  }
  return {KeyMatch::kKey, "", used};
}

// "ESC [ params final": params are digits and semicolons; the first number selects a "~" key.
KeyMatch decode_csi(std::string_view bytes) {
  int first_number = 0;
  bool in_first = true;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      // Digits are dropped once the value reaches 1000, so it stays at 9999 or less and a long run
      // of digits cannot overflow the int.
      if (in_first && first_number < 1000) first_number = first_number * 10 + (c - '0');
    } else if (c == ';') {
      in_first = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      // For "ESC [ 21 ~" the final byte is at i = 4, so 5 bytes are used and 21 gives F10.
      if (c == '~') return key_of_number(first_number, i + 1);
      // A letter names the key by itself and the parameters are ignored: "ESC [ 1;5 C" is a plain
      // Right.
      return key_of_final(c, i + 1);
    } else if (c < 0x20 || c > 0x3F) {
      // The offending byte is not counted in used, so an ESC that cuts a sequence short can still
      // start the next one. Where char is signed, bytes from 0x80 up are negative and also end
      // here.
      return {KeyMatch::kKey, "", i};  // a broken sequence: drop what came before
    }
    // This follows the test for a final byte, so a sequence of exactly 16 bytes is still decoded.
    if (i + 1 >= kMaxSequence) return {KeyMatch::kKey, "", i + 1};
  }
  return {KeyMatch::kNeedMore, "", 0};
}

}  // namespace

KeyMatch decode_escape(std::string_view bytes) {
  if (bytes.empty() || bytes[0] != kEsc) return {KeyMatch::kNoMatch, "", 0};
  if (bytes.size() < 2) return {KeyMatch::kNeedMore, "", 0};
  if (bytes[1] == '[') return decode_csi(bytes);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return {KeyMatch::kNeedMore, "", 0};
    return key_of_final(bytes[2], 3);
  }
  return {KeyMatch::kNoMatch, "", 0};
}

}  // namespace platform
