#include "platform/terminal/terminal_replies.h"

#include <array>

namespace platform {

namespace {

// The numbers of "p1;p2;...;pn" up to the first byte that is neither a digit nor ';'. At most
// kMax of them; a number too large is capped.
struct Numbers {
  static constexpr int kMax = 32;
  std::array<int, kMax> value{};
  int count = 0;
};

Numbers parse_numbers(std::string_view text) {
  Numbers n;
  if (text.empty()) return n;
  n.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (n.count == Numbers::kMax) break;
      ++n.count;
    } else if (c >= '0' && c <= '9') {
      int& v = n.value[n.count - 1];
      if (v < 100000) v = v * 10 + (c - '0');
    } else {
      break;
    }
  }
  return n;
}

// "CSI ? 62 ; 4 ; ... c": the first number is the terminal's class, the others its features.
void record_attributes(TerminalAnswers& answers, std::string_view params) {
  answers.attributes = true;
  const Numbers n = parse_numbers(params);
  for (int i = 1; i < n.count; ++i) {
    if (n.value[i] == 4) answers.sixel = true;
  }
}

// "CSI 6 ; height ; width t": the cell size in pixels.
void record_window_report(TerminalAnswers& answers, std::string_view params) {
  const Numbers n = parse_numbers(params);
  if (n.count != 3 || n.value[0] != 6 || n.value[1] <= 0 || n.value[2] <= 0) return;
  answers.cell_height = n.value[1];
  answers.cell_width = n.value[2];
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One component of "rgb:R/G/B": 1 to 4 hex digits, scaled to 8 bits. False when broken.
bool parse_component(std::string_view text, std::uint8_t& out) {
  if (text.empty() || text.size() > 4) return false;
  unsigned value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  const unsigned max = (1u << (4 * text.size())) - 1;
  out = static_cast<std::uint8_t>((value * 255 + max / 2) / max);
  return true;
}

// "rgb:RRRR/GGGG/BBBB", as xterm and others report a colour.
bool parse_colour(std::string_view text, Rgb& out) {
  if (!text.starts_with("rgb:")) return false;
  text.remove_prefix(4);
  std::array<std::uint8_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t slash = i < 2 ? text.find('/') : text.size();
    if (slash == std::string_view::npos || !parse_component(text.substr(0, slash), parts[i])) {
      return false;
    }
    text.remove_prefix(i < 2 ? slash + 1 : slash);
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

// The text of a string reply between its introducer and its end (BEL or ST).
std::string_view string_body(std::string_view reply, std::size_t introducer) {
  std::string_view body = reply.substr(introducer);
  if (body.ends_with('\x07')) body.remove_suffix(1);
  if (body.ends_with("\x1b\\")) body.remove_suffix(2);
  return body;
}

// "OSC 10 ; colour ST" and "OSC 11 ; colour ST".
void record_colour(TerminalAnswers& answers, std::string_view reply) {
  const bool foreground = reply[3] == '0';
  Rgb colour;
  if (!parse_colour(string_body(reply, 5), colour)) return;
  (foreground ? answers.foreground : answers.background) = colour;
  (foreground ? answers.foreground_known : answers.background_known) = true;
}

// "APC G i=31 ; OK ST" answers our query; an error message or another image's reply does not.
void record_kitty(TerminalAnswers& answers, std::string_view reply) {
  const std::string_view body = string_body(reply, 3);
  const std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos) return;
  const std::string_view keys = body.substr(0, semicolon);
  const bool ours = keys == "i=31" || keys.starts_with("i=31,") ||
                    keys.find(",i=31,") != std::string_view::npos || keys.ends_with(",i=31");
  if (ours && body.substr(semicolon + 1) == "OK") answers.kitty = true;
}

}  // namespace

void record_reply(TerminalAnswers& answers, std::string_view reply) {
  if (reply.size() < 3 || reply[0] != '\x1b') return;
  if (reply[1] == '[') {
    const char final = reply.back();
    if (final == 'c' && reply[2] == '?') record_attributes(answers, reply.substr(3));
    if (final == 't') record_window_report(answers, reply.substr(2));
  } else if (reply.starts_with("\x1b]10;") || reply.starts_with("\x1b]11;")) {
    record_colour(answers, reply);
  } else if (reply.starts_with("\x1b_G")) {
    record_kitty(answers, reply);
  }
}

}  // namespace platform
