// The text of the landmark pages, line by line: a keyword from column 2, then `NAME = value`
// fields, values in "##.###^^^^" (with as many exponent digits as the value needs) and angles in
// "####.###", as the console's masks print them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "polepath/landmarks/landmark_page.h"

namespace polepath::landmarks {

// One line of text, held in place: the longest line (a damping point with four values of
// five exponent digits) has 85 characters.
struct LineText {
  std::array<char, 120> chars{};
  int length = 0;

  std::string_view view() const { return {chars.data(), static_cast<size_t>(length)}; }
};

// Appends to a LineText, dropping what would not fit (nothing the page builds is that long).
class LineWriter {
 public:
  explicit LineWriter(LineText& line) : line_(line) {}

  void put(char c) {
    if (line_.length < static_cast<int>(line_.chars.size())) line_.chars[line_.length++] = c;
  }
  void put(std::string_view text) {
    for (char c : text) put(c);
  }
  void put(const LineText& text) { put(text.view()); }

  // A whole number, at least `width` digits.
  void put_number(std::int64_t n, int width = 1) {
    char digits[24];
    int count = 0;
    std::uint64_t m =
        n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
    if (n < 0) put('-');
    do {
      digits[count++] = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m != 0);
    for (int i = count; i < width; ++i) put('0');
    while (count > 0) put(digits[--count]);
  }

 private:
  LineText& line_;
};

// A value through "##.###^^^^": " 1.235E+02", "-4.226E-01", " 0.000E+00", " 1.000E+300".
LineText value_text(const ShownValue& v);

// An angle through "####.###": "  60.000", "-135.000", "  -0.000".
LineText angle_text(const ShownAngle& a);

// The line of one landmark:
//   " Pole      X = -1.000E+00  Y =  0.000E+00"
//   " Centroid  X = -1.000E+00  Q = 3"
//   " Asymptote A =   60.000"
//   " Breakaway X = -4.226E-01  Y =  0.000E+00  K =  3.849E-01"
//   " Departure X = -1.000E+00  Y =  1.000E+00  A =  135.000"
//   " Stable    K from  0.000E+00 to  6.000E+00", " Stable    K from -inf to +inf"
//   " Stable    none", " Crossing  along the axis  K from -inf to -1.000E+00",
//   " Breakaway not decided"
LineText landmark_line(const Landmark& landmark);

// The line of one damping point, " Damping   X = v  Y = v  K = v  W = v", or
// " Damping   not decided".
LineText damping_line(const DampingPoint& point);

// The single line of a page whose G(s) has no locus (status other than kLandmarks).
LineText no_locus_line(PageStatus status);

inline constexpr int kMaxDampingLines = kMaxDampingPoints;

// The line under the landmark page's heading: the gains the page covers.
inline constexpr std::string_view kGainsLine = " K of both signs; asymptotes and angles for K > 0";

// The lines of the landmark page in order: kGainsLine, or the line of a G(s) without locus,
// then each landmark; returns how many were written.
int landmark_page_lines(const LandmarkPage& page, std::array<LineText, kMaxPageLines>& out);

// The lines of the damping page: its points in order, or " Damping   none",
// " Damping   along the ray", or the one line of a G(s) without locus; returns how many.
int damping_page_lines(const DampingPage& page, std::array<LineText, kMaxDampingLines>& out);

}  // namespace polepath::landmarks
