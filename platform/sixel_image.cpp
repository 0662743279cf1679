#include "platform/sixel_image.h"

#include "platform/text.h"

namespace platform {

namespace {

constexpr int kBand = 6;  // pixel rows per sixel
constexpr char kNoBits = '?';

// A colour register set from RGB, in the percentages that sixel takes.
void append_register(std::string& out, int index, Rgb c) {
  out.push_back('#');
  append_decimal(out, index);
  out += ";2";
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    out.push_back(';');
    append_decimal(out, (v * 100 + 127) / 255);
  }
}

// Run-length output of sixel characters: "!n" and the character for a run longer than three.
class SixelRuns {
 public:
  explicit SixelRuns(std::string& out) : out_(out) {}
  void put(char c) {
    if (c != last_ && count_ > 0) flush();
    last_ = c;
    ++count_;
  }
  // Ends the pass; a closing run without bits paints nothing and is left out.
  void finish() {
    if (last_ != kNoBits) flush();
    count_ = 0;
  }

 private:
  void flush() {
    if (count_ > 3) {
      out_.push_back('!');
      append_decimal(out_, count_);
      out_.push_back(last_);
    } else {
      out_.append(static_cast<std::size_t>(count_), last_);
    }
    count_ = 0;
  }
  std::string& out_;
  char last_ = 0;
  int count_ = 0;
};

// The bits of the band from pixel row y0 in column x: those set (`lit`) or clear (!`lit`),
// pixel rows below the image counting as neither.
int band_bits(const ImagePixels& pixels, int x, int y0, bool lit) {
  int bits = 0;
  for (int k = 0; k < kBand && y0 + k < pixels.height(); ++k) {
    if (pixels.lit(x, y0 + k) == lit) bits |= 1 << k;
  }
  return bits;
}

// One colour's pass over a band; false (and nothing appended) when it paints no pixel.
bool append_pass(std::string& out, const ImagePixels& pixels, int y0, bool lit) {
  const std::size_t start = out.size();
  out.push_back('#');
  out.push_back(lit ? '1' : '0');
  SixelRuns runs(out);
  bool any = false;
  for (int x = 0; x < pixels.width(); ++x) {
    const int bits = band_bits(pixels, x, y0, lit);
    any = any || bits != 0;
    runs.put(static_cast<char>(kNoBits + bits));
  }
  runs.finish();
  if (!any) out.resize(start);
  return any;
}

}  // namespace

void append_sixel(std::string& out, const ImagePixels& pixels, Rgb foreground, Rgb background) {
  // P1 0: square pixels; P2 1: pixels not painted keep their colour.
  out += "\x1bP0;1;0q\"1;1;";
  append_decimal(out, pixels.width());
  out.push_back(';');
  append_decimal(out, pixels.height());
  append_register(out, 0, background);
  append_register(out, 1, foreground);
  for (int y0 = 0; y0 < pixels.height(); y0 += kBand) {
    if (y0 > 0) out.push_back('-');
    const bool background_painted = append_pass(out, pixels, y0, false);
    const std::size_t before_carriage_return = out.size();
    if (background_painted) out.push_back('$');
    if (!append_pass(out, pixels, y0, true) && background_painted) {
      out.resize(before_carriage_return);
    }
  }
  out += "\x1b\\";
}

}  // namespace platform
