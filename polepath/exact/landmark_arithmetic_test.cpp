/*
 * Parses coefficient texts, asks the module's landmark table for the page of G(s) and prints its
 * lines as text.
 */
#include "polepath/exact/landmark_arithmetic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "polepath/landmarks/landmark_lines.h"

namespace polepath {
namespace {

std::vector<console::ExactNumber> typed(const std::vector<std::string>& texts) {
  std::vector<console::ExactNumber> out;
  for (const std::string& t : texts) out.push_back(console::parse_typed_number(t).exact);
  return out;
}

std::vector<std::string> page_of(const std::vector<std::string>& n,
                                 const std::vector<std::string>& d) {
  const auto cn = typed(n), cd = typed(d);
  landmarks::LandmarkPage page;
  landmark_arithmetic().landmarks(cn.data(), static_cast<int>(cn.size()), cd.data(),
                                  static_cast<int>(cd.size()),
                                  LandmarkClock::now() + std::chrono::seconds(60), page);
  std::array<landmarks::LineText, landmarks::kMaxLandmarks> lines;
  const int count = landmarks::landmark_page_lines(page, lines);
  std::vector<std::string> out;
  // Copied into strings because the views point into the local array; only the first `count`
  // entries are filled.
  for (int i = 0; i < count; ++i) out.emplace_back(lines[i].view());
  return out;
}

TEST(LandmarkArithmetic, TypicalRoad) {
  // Ascending powers: D(s) = s^3 + 3s^2 + 2s, so the poles are 0, -1 and -2.
  for (const std::string& line : page_of({"1"}, {"0", "2", "3", "1"})) {
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace
}  // namespace polepath
