// Every key that turns something on and then off again: pressed and then undone, it leaves the
// screen exactly as two ordinary keys in their place do, whatever was walked, shown, turned on
// or zoomed in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/plot_test_support.h"

namespace viewer {
namespace {

using testing::FixedExtras;
using testing::kLeft;
using testing::kRight;
using testing::kRoadMarks;
using testing::typical_road;

// A key that toggles: the key that turns it on and the one that turns it off again. A new
// toggling key is one row here.
struct Toggle {
  std::string on;
  std::string off;
};
const Toggle kToggles[] = {
    {"D", "d"},  // the design lines
    {"G", "g"},  // the damping and frequency grid
    {"M", "m"},  // the landmarks' marks
    {"B", "b"},  // the branches
    {"+", "-"},  // a zoom in, then out
    {"E", "e"},  // equal scale
};

// Pressed, then undone: alone, across cursor steps and a page, and both nested in and crossed
// with every other toggling key.
TEST(ToggleKeys, PressedAndUndoneIsNeverPressed) {
  const std::vector<PlotPoint> road = typical_road();
  FixedExtras extras({" Pole"}, kRoadMarks);
  const auto expect_never_pressed = [&](const std::string& keys, const std::string& ordinary) {
    testing::expect_like_ordinary_keys(kPolepathProfile, road, keys, ordinary, ReadoutMode::kLocus,
                                       &extras);
  };
  for (const Toggle& t : kToggles) {
    SCOPED_TRACE(t.on);
    expect_never_pressed(t.on + t.off, "aq");
    expect_never_pressed(kRight + t.on + kRight + kRight + t.off,
                         kRight + "a" + kRight + kRight + "q");
    expect_never_pressed(kRight + kRight + t.on + kLeft + "L " + t.off,
                         kRight + kRight + "a" + kLeft + "c" + "q");
    for (const Toggle& u : kToggles) {
      if (&u == &t) continue;
      expect_never_pressed(t.on + u.on + u.off + t.off, "aqxy");
      expect_never_pressed(t.on + u.on + kRight + t.off + u.off, "aq" + kRight + "xy");
    }
  }
}

}  // namespace
}  // namespace viewer
