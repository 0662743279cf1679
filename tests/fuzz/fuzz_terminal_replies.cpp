// libFuzzer target: the terminal's replies among typed keys, as the keyboard of a terminal in
// raw mode reads them. An input whose first byte is even is a recipe: each further byte (with
// the bytes after it as parameters) adds a typed key (a printable character or an arrow) or a
// well-formed reply (Device Attributes, OSC 10 or 11 with BEL or ST, CSI 16 t's report, the
// kitty graphics answer, OK or an error), and the keys must come out in order, each reply go
// back to the key source whole, and the answers be what the replies said. Any other input is
// read as plain bytes, which must neither crash nor hang the keyboard. Aborts on a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_decode.h"
#include "platform/input/key_source.h"
#include "platform/input/keyboard.h"
#include "platform/terminal/terminal_replies.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// The bytes of the stream, then the end; the replies it is given back are kept and recorded.
class RecordingSource : public platform::KeySource {
 public:
  explicit RecordingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int next(int) override {
    if (pos_ >= bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }
  void reply(std::string_view bytes) override {
    replies.emplace_back(bytes);
    platform::record_reply(answers, bytes);
  }
  bool ended() const { return pos_ >= bytes_.size(); }

  std::vector<std::string> replies;
  platform::TerminalAnswers answers;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

// The keys read until the input ends (the keyboard's end reads as ESC, a key never made here).
std::vector<std::string> read_keys(RecordingSource& source, std::size_t bound) {
  platform::Keyboard keyboard(source, true);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < bound; ++i) {
    const std::string key = keyboard.poll_key();
    if (key == "\x1b" && source.ended()) return keys;
    if (!key.empty()) keys.push_back(key);
  }
  std::abort();  // a hang: the bytes are not all read
}

const char* const kEnds[] = {"\x07", "\x1b\\"};

std::string hex2(unsigned v) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", v & 0xFF);
  return text;
}

// What a recipe makes: the stream, and what must come out of it.
struct Recipe {
  std::string stream;
  std::vector<std::string> keys;
  std::vector<std::string> replies;
  platform::TerminalAnswers answers;
};

Recipe cook(const std::uint8_t* data, std::size_t size) {
  Recipe r;
  std::size_t i = 0;
  const auto param = [&]() -> unsigned { return i < size ? data[i++] : 0; };
  const auto add_reply = [&](const std::string& reply) {
    r.stream += reply;
    r.replies.push_back(reply);
  };
  while (i < size) {
    switch (param() % 8) {
      case 0:
      case 1: {
        const char c = static_cast<char>(' ' + param() % 95);  // printable ASCII
        r.stream += c;
        r.keys.emplace_back(1, c);
        break;
      }
      case 2: {
        static constexpr char kFinals[] = {'A', 'B', 'C', 'D'};
        static constexpr char kScans[] = {platform::scan::kUp, platform::scan::kDown,
                                          platform::scan::kRight, platform::scan::kLeft};
        const unsigned k = param() % 4;
        r.stream += std::string("\x1b[") + kFinals[k];
        r.keys.push_back(std::string(1, '\0') + kScans[k]);
        break;
      }
      case 3: {  // Device Attributes: a class, then features, sixel (4) among them or not
        const unsigned features = param();
        std::string reply = features & 1 ? "\x1b[?63" : "\x1b[?62";
        for (unsigned f = 0; f < features % 6; ++f) reply += ";" + std::to_string(1 + param() % 30);
        if (reply.find(";4;") != std::string::npos || reply.ends_with(";4")) r.answers.sixel = true;
        r.answers.attributes = true;
        add_reply(reply + "c");
        break;
      }
      case 4: {  // a colour, 2 hex digits a component
        const unsigned which = param();
        platform::Rgb colour{static_cast<std::uint8_t>(param()), static_cast<std::uint8_t>(param()),
                             static_cast<std::uint8_t>(param())};
        const bool foreground = which & 1;
        add_reply(std::string("\x1b]1") + (foreground ? "0" : "1") + ";rgb:" + hex2(colour.r) +
                  "/" + hex2(colour.g) + "/" + hex2(colour.b) + kEnds[(which >> 1) & 1]);
        (foreground ? r.answers.foreground : r.answers.background) = colour;
        (foreground ? r.answers.foreground_known : r.answers.background_known) = true;
        break;
      }
      case 5: {  // the cell size
        const int height = 1 + static_cast<int>(param() % 64);
        const int width = 1 + static_cast<int>(param() % 64);
        add_reply("\x1b[6;" + std::to_string(height) + ";" + std::to_string(width) + "t");
        r.answers.cell_height = height;
        r.answers.cell_width = width;
        break;
      }
      default: {  // kitty's answer to the graphics query
        const unsigned kind = param();
        const bool ok = kind & 1;
        add_reply(std::string("\x1b_Gi=31;") + (ok ? "OK" : "ENOTSUPPORTED:no graphics") +
                  kEnds[(kind >> 1) & 1]);
        if (ok) r.answers.kitty = true;
        break;
      }
    }
  }
  return r;
}

bool same(const platform::TerminalAnswers& a, const platform::TerminalAnswers& b) {
  return a.attributes == b.attributes && a.sixel == b.sixel && a.kitty == b.kitty &&
         a.foreground_known == b.foreground_known && a.background_known == b.background_known &&
         a.foreground == b.foreground && a.background == b.background &&
         a.cell_width == b.cell_width && a.cell_height == b.cell_height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 != 0) {
    RecordingSource source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    read_keys(source, 2 * size + 16);
    return 0;
  }
  const Recipe recipe = cook(data + 1, size - 1);
  RecordingSource source(recipe.stream);
  check(read_keys(source, 2 * recipe.stream.size() + 16) == recipe.keys);
  check(source.replies == recipe.replies);
  check(same(source.answers, recipe.answers));
  return 0;
}
