/*
 * Checks the three steps of the picture choice apart from any terminal: names to pictures, the
 * order in which sources of the cell size are tried, and a table of answers, locales and cell
 * sizes with the picture each must give.
 */
#include "platform/terminal/picture_choice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalPicture, ForcedByName) {
  EXPECT_EQ(forced_picture("kitty"), Picture::kKitty);
  EXPECT_EQ(forced_picture("sixel"), Picture::kSixel);
  EXPECT_EQ(forced_picture("braille"), Picture::kBraille);
  EXPECT_EQ(forced_picture("ascii"), Picture::kAscii);
  for (const char* other : {"", "Sixel", "kitty ", "auto", "none"})
    EXPECT_EQ(forced_picture(other), std::nullopt) << other;
  // getenv gives a null pointer for an unset variable.
  EXPECT_EQ(forced_picture(nullptr), std::nullopt);
}

TEST(TerminalPicture, CellSizeFromTheWindowThenTheReplyThenDefault) {
  TerminalAnswers replied;
  replied.cell_width = 9;
  replied.cell_height = 18;
  // The window wins over the reply: 800 / 80 is 10 and 500 / 25 is 20, not 9 x 18.
  EXPECT_EQ(cell_size(800, 500, 80, 25, replied), (CellSize{10, 20}));
  EXPECT_EQ(cell_size(0, 0, 80, 25, replied), (CellSize{9, 18}));
  EXPECT_EQ(cell_size(0, 0, 80, 25, TerminalAnswers{}), (CellSize{8, 16}));
}

TEST(TerminalPicture, Choice) {
  TerminalAnswers none;
  // The later sets are copied from this one, so `both` holds attributes, sixel and kitty.
  none.attributes = true;
  TerminalAnswers sixel = none;
  sixel.sixel = true;
  TerminalAnswers both = sixel;
  both.kitty = true;
  const CellSize normal{10, 20};
  // A width of 7 is under the minimum of 8, which rules out images even when kitty was answered.
  const CellSize small{7, 14};
  const struct {
    const char* name;
    TerminalAnswers answers;
    std::optional<Picture> forced;
    bool utf8;
    // Either side can fail alone: 8 x 7 is too low, while 8 x 8 just passes.
    CellSize cells;
    Picture picture;
  } cases[] = {
      {"kitty before sixel", both, std::nullopt, true, normal, Picture::kKitty},
      {"sixel", sixel, std::nullopt, false, normal, Picture::kSixel},
      {"only attributes", none, std::nullopt, true, normal, Picture::kBraille},
      {"nothing answered", TerminalAnswers{}, std::nullopt, true, normal, Picture::kBraille},
      {"not UTF-8", none, std::nullopt, false, normal, Picture::kAscii},
      {"cells too narrow", both, std::nullopt, true, small, Picture::kBraille},
      {"cells too low", both, std::nullopt, false, CellSize{8, 7}, Picture::kAscii},
      {"cells of 8 x 8", sixel, std::nullopt, true, CellSize{8, 8}, Picture::kSixel},
      {"forced, whatever the answers", none, Picture::kKitty, true, small, Picture::kKitty},
      {"forced braille", both, Picture::kBraille, false, normal, Picture::kBraille},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choose_picture(c.answers, c.forced, c.utf8, c.cells), c.picture) << c.name;
  }
}

}  // namespace
}  // namespace platform
