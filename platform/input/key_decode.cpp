#include "platform/input/key_decode.h"

#include <array>

namespace platform {

namespace {

constexpr char kEsc = 27;
constexpr char kBel = 7;
// A longer CSI or string is cut there and dropped; replies with many attributes fit.
constexpr std::size_t kMaxSequence = 64;
constexpr std::size_t kMaxString = 256;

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

// The CSI replies: Device Attributes "CSI ? ... c" and the window reports "CSI ... t".
bool is_csi_reply(char private_marker, char final) {
  return (final == 'c' && private_marker == '?') || final == 't';
}

// "ESC [ params intermediates final": params are digits, semicolons and a private marker, the
// first number selects a "~" key.
KeyMatch decode_csi(std::string_view bytes) {
  int first_number = 0;
  bool in_first = true;
  const char private_marker = bytes.size() > 2 && bytes[2] >= '<' && bytes[2] <= '?' ? bytes[2] : 0;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (in_first && first_number < 1000) first_number = first_number * 10 + (c - '0');
    } else if (c == ';') {
      in_first = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (is_csi_reply(private_marker, c)) return {KeyMatch::kReply, "", i + 1};
      if (c == '~') return key_of_number(first_number, i + 1);
      return key_of_final(c, i + 1);
    } else if (c < 0x20 || c > 0x3F) {
      return {KeyMatch::kKey, "", i};  // a broken sequence: drop what came before
    }
    if (i + 1 >= kMaxSequence) return {KeyMatch::kKey, "", i + 1};
  }
  return {KeyMatch::kNeedMore, "", 0};
}

// What follows ESC at the start of each string reply.
constexpr std::array<std::string_view, 3> kStringReplies{{"]10;", "]11;", "_G"}};

// The body of a string reply from `start` on, up to BEL or ST. A control byte inside breaks it
// off: what came before is dropped, and an ESC there starts the next sequence.
KeyMatch decode_string_body(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kBel) return {KeyMatch::kReply, "", i + 1};
    if (c == kEsc) {
      if (i + 1 >= bytes.size()) return {KeyMatch::kNeedMore, "", 0};
      return {KeyMatch::kReply, "", bytes[i + 1] == '\\' ? i + 2 : i};
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {KeyMatch::kReply, "", i};
    if (i + 1 >= kMaxString) return {KeyMatch::kReply, "", i + 1};
  }
  return {KeyMatch::kNeedMore, "", 0};
}

KeyMatch decode_string(std::string_view bytes) {
  const std::string_view after_esc = bytes.substr(1);
  bool could_be = false;
  for (std::string_view intro : kStringReplies) {
    if (after_esc.starts_with(intro)) return decode_string_body(bytes, 1 + intro.size());
    if (intro.starts_with(after_esc)) could_be = true;
  }
  return {could_be ? KeyMatch::kNeedMore : KeyMatch::kNoMatch, "", 0};
}

}  // namespace

KeyMatch decode_escape(std::string_view bytes, bool terminal_strings) {
  if (bytes.empty() || bytes[0] != kEsc) return {KeyMatch::kNoMatch, "", 0};
  if (bytes.size() < 2) return {KeyMatch::kNeedMore, "", 0};
  if (bytes[1] == '[') return decode_csi(bytes);
  if (bytes[1] == 'O') {
    if (bytes.size() < 3) return {KeyMatch::kNeedMore, "", 0};
    return key_of_final(bytes[2], 3);
  }
  if (terminal_strings) return decode_string(bytes);
  return {KeyMatch::kNoMatch, "", 0};
}

}  // namespace platform
