#include "platform/image/sixel_image.h"

#include <algorithm>

#include "platform/escapes/escape_sequences.h"

namespace platform {

namespace {

constexpr int kBand = 6;  // pixel rows per sixel
constexpr char kNoBits = '?';

// A colour register set from RGB, in the percentages that sixel takes.
void append_register(std::string& out, int index, Rgb c) {
  out.push_back('#');
  escape::append_decimal(out, index);
  out += ";2";
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    out.push_back(';');
    escape::append_decimal(out, (v * 100 + 127) / 255);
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
      escape::append_decimal(out_, count_);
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

// The background over the whole band from pixel row y0: every pixel row of it that lies in
// the image.
void append_background(std::string& out, const ImagePixels& pixels, int y0) {
  const int rows = std::min(kBand, pixels.height() - y0);
  out += "#0";
  SixelRuns runs(out);
  for (int x = 0; x < pixels.width(); ++x) runs.put(static_cast<char>(kNoBits + (1 << rows) - 1));
  runs.finish();
}

// The pixels of one shade in the band from pixel row y0, in the colour register of that
// shade, after a carriage return to the band's start; nothing when the band has none.
void append_shade(std::string& out, const ImagePixels& pixels, int y0, Shade shade) {
  const std::size_t start = out.size();
  out += shade == Shade::kLine ? "$#2" : "$#1";
  SixelRuns runs(out);
  bool any = false;
  for (int x = 0; x < pixels.width(); ++x) {
    int bits = 0;
    for (int k = 0; k < kBand && y0 + k < pixels.height(); ++k) {
      if (pixels.shade(x, y0 + k) == shade) bits |= 1 << k;
    }
    any = any || bits != 0;
    runs.put(static_cast<char>(kNoBits + bits));
  }
  runs.finish();
  if (!any) out.resize(start);
}

}  // namespace

void append_sixel(std::string& out, const ImagePixels& pixels, Rgb foreground, Rgb background) {
  out += escape::kSixelStart;
  escape::append_decimal(out, pixels.width());
  out.push_back(';');
  escape::append_decimal(out, pixels.height());
  append_register(out, 0, background);
  append_register(out, 1, foreground);
  append_register(out, 2, line_colour(foreground, background));
  for (int y0 = 0; y0 < pixels.height(); y0 += kBand) {
    if (y0 > 0) out.push_back('-');
    append_background(out, pixels, y0);
    append_shade(out, pixels, y0, Shade::kForeground);
    append_shade(out, pixels, y0, Shade::kLine);
  }
  out += escape::kStringEnd;
}

}  // namespace platform
