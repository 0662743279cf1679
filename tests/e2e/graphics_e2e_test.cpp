// The picture of the plot in a pseudo-terminal: what the terminal answers to the start-up
// queries (or CONTROL_TOOLKIT_GRAPHICS) chooses it; the replies never reach the dialogue, also
// when they come late or after typed-ahead answers; a locale without UTF-8 gets the ASCII
// picture, and characters a terminal shows wider or narrower than one column keep the grid.
// libvterm shows the text; the harness's image model keeps the sixel and kitty images.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

constexpr char kAttributesQuery[] = "\x1b[c";
constexpr char kColours[] = "\x1b]10;rgb:ffff/ffff/ffff\x1b\\\x1b]11;rgb:0000/0000/0000\x1b\\";
constexpr char kSixelAttributes[] = "\x1b[?63;1;2;4;6;9;15;16;22;28c";
constexpr char kKittyOk[] = "\x1b_Gi=31;OK\x1b\\";
constexpr char kPlotShown[] = ": Press ESC to exit";
constexpr char kRedraw[] = "Redrawing ? Type Y if yes ? ";
// The last bytes of the program's end: the cursor on the line below the screen, shown, and
// shown once more as the terminal is given back.
constexpr char kEndWritten[] = "\r\n\x1b[?25h\x1b[0m\x1b[?25h";

// G(s) = 1/(s(s + 1)(s + 2)), the roots at K = 1, the gains 0 to 10: up to the title prompt.
void road_to_title(PtySession& s) {
  answer_typical_system(s);
  answer(s, " Find more Roots ? Type Y if yes : ? ", "N");
  answer(s, "  Initial K : ? ", "0");
  answer(s, "  Final   K : ? ", "10");
  ASSERT_TRUE(s.wait_for_text(" Title         : ? ")) << s.screen_text();
}

enum class Shown { kSixel, kKitty, kBraille, kAscii };

struct Case {
  const char* name;
  std::string replies;  // what the terminal answers, typed once the queries have gone out
  bool libvterm_answers;
  std::vector<std::string> environment;
  platform::CellSize cells;
  Shown shown;
  bool asks;  // the queries go out
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class PictureChoice : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    path_ = program_path("polepath");
    if (path_.empty()) GTEST_SKIP() << "polepath has not been built";
  }
  std::string path_;
};

// The plot comes in the picture the answers choose; a cursor step, ESC and N end the program,
// which leaves no image and nothing for the shell to read.
TEST_P(PictureChoice, AnswersChooseThePicture) {
  const Case& c = GetParam();
  PtySession::Options options;
  options.environment = c.environment;
  options.cells = c.cells;
  options.answers = c.libvterm_answers;
  PtySession s(path_, options);
  ASSERT_TRUE(s.wait_for_text("* Order of N(s): ? ")) << s.screen_text();
  EXPECT_EQ(s.output().find(kAttributesQuery) != std::string::npos, c.asks);
  if (!c.replies.empty()) s.type(c.replies);
  road_to_title(s);
  s.type_line("Locus");
  const bool image = c.shown == Shown::kSixel || c.shown == Shown::kKitty;
  if (image) {
    ASSERT_TRUE(s.wait_until([&] { return s.images().shows_image(); })) << s.screen_text();
  } else {
    ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
  }
  s.type("\x1b[C");
  s.settle();
  const std::string text = s.screen_text();
  switch (c.shown) {
    case Shown::kSixel:
      EXPECT_GT(s.images().sixel_images(), 1);  // the plot, then the cursor step
      EXPECT_EQ(s.images().kitty_images(), 0);
      break;
    case Shown::kKitty:
      EXPECT_GT(s.images().kitty_images(), 1);
      EXPECT_EQ(s.images().sixel_images(), 0);
      break;
    case Shown::kBraille:
      EXPECT_TRUE(shows_braille(text)) << text;
      EXPECT_FALSE(s.images().shows_image());
      break;
    case Shown::kAscii:
      EXPECT_FALSE(shows_braille(text)) << text;
      EXPECT_NE(text.find_first_of(".:'"), std::string::npos) << text;
      EXPECT_NE(text.find("K =     0.000"), std::string::npos) << text;
      EXPECT_FALSE(s.images().shows_image());
      break;
  }
  EXPECT_EQ(s.images().faults(), "");
  EXPECT_EQ(text.find("rgb:"), std::string::npos) << text;
  s.type("\x1b");
  s.settle();
  s.type_line("N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
  expect_terminal_restored(s);
  EXPECT_FALSE(s.images().shows_image());
  EXPECT_EQ(s.input_left_at_exit(), 0);
}

const std::string kSixelTerminal = std::string(kColours) + kSixelAttributes;
const std::string kKittyTerminal = std::string(kKittyOk) + kColours + "\x1b[?62;c";
const std::string kBothTerminal = std::string(kKittyOk) + kColours + "\x1b[?62;4;22c";
const platform::CellSize kCells{10, 20};

INSTANTIATE_TEST_SUITE_P(
    Terminals, PictureChoice,
    ::testing::Values(
        Case{"Sixel", kSixelTerminal, false, {}, kCells, Shown::kSixel, true},
        Case{"Kitty", kKittyTerminal, false, {}, kCells, Shown::kKitty, true},
        Case{"KittyBeforeSixel", kBothTerminal, false, {}, kCells, Shown::kKitty, true},
        Case{"OnlyDeviceAttributes", "", true, {}, kCells, Shown::kBraille, true},
        Case{"AnswersNothing", "", false, {}, kCells, Shown::kBraille, true},
        Case{"NoPixelSize", kBothTerminal, false, {}, {0, 0}, Shown::kKitty, true},
        Case{"CellsSmallerThan8x8", kBothTerminal, false, {}, {7, 14}, Shown::kBraille, true},
        Case{"ForcedSixel",
             "",
             false,
             {"CONTROL_TOOLKIT_GRAPHICS=sixel"},
             kCells,
             Shown::kSixel,
             true},
        Case{"ForcedKittyOnSmallCells",
             "",
             false,
             {"CONTROL_TOOLKIT_GRAPHICS=kitty"},
             {6, 12},
             Shown::kKitty,
             true},
        Case{"ForcedBraille",
             kBothTerminal,
             false,
             {"CONTROL_TOOLKIT_GRAPHICS=braille"},
             kCells,
             Shown::kBraille,
             false},
        Case{"ForcedAscii",
             kBothTerminal,
             false,
             {"CONTROL_TOOLKIT_GRAPHICS=ascii"},
             kCells,
             Shown::kAscii,
             false},
        Case{"CLocale", kSixelAttributes, false, {"LC_ALL=C"}, {7, 14}, Shown::kAscii, true},
        Case{"NoLocaleSixel", kSixelTerminal, false, {"LC_ALL"}, kCells, Shown::kSixel, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class GraphicsInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = program_path("polepath");
    if (path_.empty()) GTEST_SKIP() << "polepath has not been built";
  }
  std::string path_;
};

// The user types ahead, and the replies come between the typed answers: every answer
// arrives intact, no reply shows, and the replies still count.
TEST_F(GraphicsInTerminal, LateRepliesBetweenTypedAheadAnswers) {
  PtySession::Options options;
  options.cells = kCells;
  PtySession s(path_, options);
  ASSERT_TRUE(s.wait_for_text("* Order of N(s): ? ")) << s.screen_text();
  s.type("0\r3\r" + std::string(kColours) + "1\r0\r2\r" + kSixelAttributes +
         "3\r1\r1\rN\r0\r10\rLate\r");
  ASSERT_TRUE(s.wait_until([&] { return s.images().shows_image(); })) << s.screen_text();
  s.type("\x1b");
  ASSERT_TRUE(s.wait_for_text(kRedraw)) << s.screen_text();  // row 25 stays text
  s.type_line("Y");
  ASSERT_TRUE(s.wait_for_text("  Initial K : ? ")) << s.screen_text();
  // The dialogue before the plot is gone; what it showed was the typed answers only.
  s.type_line("0");
  answer(s, "  Final   K : ? ", "1");
  ASSERT_TRUE(s.wait_for_text(" Title         : ? ")) << s.screen_text();
  EXPECT_EQ(s.screen_text().find("rgb:"), std::string::npos) << s.screen_text();
  s.type_line("Again");
  ASSERT_TRUE(s.wait_until([&] { return s.images().shows_image(); })) << s.screen_text();
  s.type("\x1b");
  answer(s, kRedraw, "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
  EXPECT_FALSE(s.images().shows_image());
}

// Typed ahead of the replies, the answers of the first prompts are shown as typed.
TEST_F(GraphicsInTerminal, TypedAheadAnswersArriveIntact) {
  PtySession s(path_);
  ASSERT_TRUE(s.wait_for_text("* Order of N(s): ? ")) << s.screen_text();
  s.type("0\r3\r" + std::string(kKittyOk) + "7" + kColours + "\r");
  ASSERT_TRUE(s.wait_for_text("CD( 0 ):? ")) << s.screen_text();
  EXPECT_NE(s.screen_text().find("* Order of D(s): ? 3"), std::string::npos) << s.screen_text();
  EXPECT_NE(s.screen_text().find("CN( 0 ):? 7"), std::string::npos) << s.screen_text();
  EXPECT_EQ(s.screen_text().find("Gi=31"), std::string::npos) << s.screen_text();
}

// A terminal that answers nothing: the first prompt comes, the plot is braille; a reply that
// comes late while the plot is browsed is no key (no panel appears), and one that comes after
// the last frame is read by the program, not left for the shell.
TEST_F(GraphicsInTerminal, SilentTerminalAndRepliesTooLate) {
  for (const bool during_browsing : {true, false}) {
    SCOPED_TRACE(during_browsing ? "late reply while browsing" : "late reply at the end");
    PtySession s(path_);
    road_to_title(s);
    s.type_line("Silent");
    ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
    s.settle();
    EXPECT_TRUE(shows_braille(s.screen_text())) << s.screen_text();
    if (during_browsing) {
      s.type(std::string(kKittyOk) + kColours + kSixelAttributes);
      s.settle();
      EXPECT_EQ(s.screen_text().find("* Data ::"), std::string::npos) << s.screen_text();
    }
    s.type("\x1b");
    answer(s, kRedraw, "N");
    if (!during_browsing) {
      ASSERT_TRUE(s.wait_until([&] { return s.output().ends_with(kEndWritten); }));
      s.type(kSixelAttributes);
    }
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
    expect_terminal_restored(s);
    EXPECT_EQ(s.input_left_at_exit(), 0);
  }
}

// stabcheck shows no graphics screen and asks the terminal nothing.
TEST(StabcheckQueries, AsksTheTerminalNothing) {
  const std::string path = program_path("stabcheck");
  if (path.empty()) GTEST_SKIP() << "stabcheck has not been built";
  PtySession s(path);
  answer(s, "* Order of Polynomial : ? ", "1");
  ASSERT_TRUE(s.wait_for_text("C 1  : ? ")) << s.screen_text();
  for (const char* query : {kAttributesQuery, "\x1b_G", "\x1b]10;", "\x1b[16t"})
    EXPECT_EQ(s.output().find(query), std::string::npos) << query + 1;
}

// Without UTF-8 (no locale, or C) a typed non-ASCII title shows as '?' in the dialogue and on
// the plot, whose other cells show the ASCII picture.
TEST_F(GraphicsInTerminal, AsciiLocaleShowsQuestionMarks) {
  for (const char* locale : {"LC_ALL", "LC_ALL=C"}) {
    SCOPED_TRACE(locale);
    PtySession::Options options;
    options.environment = {locale};
    PtySession s(path_, options);
    road_to_title(s);
    s.type_line("Übertragung");
    ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
    s.settle();
    EXPECT_EQ(s.row(4), std::string(31, ' ') + "?bertragung");
    EXPECT_FALSE(shows_braille(s.screen_text())) << s.screen_text();
    s.type("\x1b");
    answer(s, kRedraw, "N");
    ASSERT_TRUE(s.wait_exit()) << s.screen_text();
    expect_exit_status(s, 0);
  }
}

// CJK ideographs and emoji (two columns wide in a terminal) and a combining mark (none) each
// show as U+FFFD in one cell: the title and the hints stay in their columns.
TEST_F(GraphicsInTerminal, WideAndCombiningCharactersKeepTheGrid) {
  PtySession s(path_);
  road_to_title(s);
  s.type_line("漢字 😀 e\xcc\x81!");
  ASSERT_TRUE(s.wait_for_text(kPlotShown)) << s.screen_text();
  s.settle();
  const std::string r = "\xef\xbf\xbd";  // U+FFFD
  EXPECT_EQ(s.row(4), std::string(31, ' ') + r + r + " " + r + " e" + r + "!");
  const int hint_row = row_showing(s, std::string(39, ' ') + ": Press ESC to exit");
  EXPECT_EQ(hint_row, 23) << s.screen_text();
  s.type("\x1b");
  answer(s, kRedraw, "N");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  expect_exit_status(s, 0);
}

}  // namespace
}  // namespace e2e
