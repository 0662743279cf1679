// How the screen is left when a program in the plot dies or ends fatally, in a pseudo-terminal:
// with the plot in true pixels (sixel or kitty) the image is taken off and only the screen's
// printed characters stay, every other cell blank, so no braille (which many fonts lack)
// replaces the picture; with the plot in braille the braille stays. The expected rows come
// from the same keys run through the program here, without a terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "polepath/dialogue/polepath.h"
#include "scatterview/scatterview.h"
#include "testing/graphics_snapshots.h"
#include "testing/typed_keys.h"
#include "tests/e2e/pty_harness.h"
#include "tests/e2e/session_checks.h"

namespace e2e {
namespace {

using platform::CellPicture;

constexpr char kRoad[] = "0\r3\r1\r0\r2\r3\r1\r1\rN\r0\r10\rLocus\r";
using namespace typed_keys;
// 26 rows: the line below the screen, where the cursor goes at the end, scrolls nothing away.
constexpr int kRows = 26;

struct Picture {
  const char* name;
  const char* forced;  // the value of CONTROL_TOOLKIT_GRAPHICS
  CellPicture left;    // how the cells that are not text are left
};
constexpr Picture kPictures[] = {{"Sixel", "sixel", CellPicture::kBlank},
                                 {"Kitty", "kitty", CellPicture::kBlank},
                                 {"Braille", "braille", CellPicture::kBraille}};

void PrintTo(const Picture& p, std::ostream* out) {
  *out << p.name;
}

class PixelEnd : public ::testing::TestWithParam<Picture> {
 protected:
  PtySession::Options options() const {
    PtySession::Options o;
    o.rows = kRows;
    o.cells = {10, 20};
    o.environment = {std::string("CONTROL_TOOLKIT_GRAPHICS=") + GetParam().forced};
    return o;
  }

  // Waits for the plot: its image, or its last line of text.
  static void wait_for_plot(PtySession& s) {
    const auto shown = [&] {
      return s.images().shows_image() ||
             s.screen_text().find(": Press ESC to exit") != std::string::npos;
    };
    ASSERT_TRUE(s.wait_until(shown)) << s.screen_text();
    s.settle();
  }

  // The terminal shows `expected` as the program left it, and nothing below.
  void expect_left(const PtySession& s, const platform::Screen& expected) const {
    expect_no_image(s);
    for (int row = 1; row <= platform::kRows; ++row) {
      EXPECT_EQ(s.row(row), console::testing::shown_row(expected, row, GetParam().left))
          << "row " << row;
    }
    EXPECT_EQ(shows_braille(s.screen_text()), GetParam().left == CellPicture::kBraille)
        << s.screen_text();
  }
};

// A signal while polepath's plot is shown after a cursor step.
TEST_P(PixelEnd, SignalInThePlot) {
  const std::string path = program_path("polepath");
  if (path.empty()) GTEST_SKIP() << "polepath has not been built";
  const std::vector<platform::Screen> screens =
      console::testing::graphics_screens(polepath::polepath_main, std::string(kRoad) + kRight);
  ASSERT_GE(screens.size(), 2u);  // the plot, the step (then the end of the keys' question)
  const EndingSignal cases[] = {
      {"Ctrl-C", SIGINT, "\x03"}, {"SIGTERM", SIGTERM, nullptr}, {"SIGHUP", SIGHUP, nullptr}};
  for (const EndingSignal& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession s(path, options());
    ASSERT_TRUE(s.wait_for_text("* Order of N(s): ? ")) << s.screen_text();
    s.type(kRoad);
    wait_for_plot(s);
    s.type(kRight);
    s.settle();
    expect_ended_by(s, c);
    expect_left(s, screens[1]);
  }
}

// A fatal end inside the viewer: scatterview's polar readout of a point whose R lies beyond
// the single-precision range ends with "Overflow" at the step onto it.
TEST_P(PixelEnd, FatalEndInThePlot) {
  const std::string path = program_path("scatterview");
  if (path.empty()) GTEST_SKIP() << "scatterview has not been built";
  const char* tmp = std::getenv("TMPDIR");
  std::string file = std::string(tmp != nullptr ? tmp : "/tmp") + "/pixel-end-XXXXXX";
  const int fd = mkstemp(file.data());
  ASSERT_GE(fd, 0);
  // Point 2 has an R of 3.5E+38; the frame around the points stays in range.
  std::string data = "0,0\n2.5E+38,2.5E+38\n";
  for (int i = 3; i <= 100; ++i) data += "1,1\n";
  ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  close(fd);
  const std::string keys = file + "\rHuge\rP\r" + kRight;
  const std::vector<platform::Screen> screens =
      console::testing::graphics_screens(scatterview::scatterview_main, keys + "x");
  ASSERT_FALSE(screens.empty());
  std::string last;
  for (int row = 1; row <= platform::kRows; ++row) {
    last += console::testing::shown_row(screens.back(), row, CellPicture::kBlank) + "\n";
  }
  ASSERT_NE(last.find("Overflow"), std::string::npos) << last;

  PtySession s(path, options());
  ASSERT_TRUE(s.wait_for_text("Input data file")) << s.screen_text();
  s.type(file + "\rHuge\rP\r");
  wait_for_plot(s);
  s.type(kRight);
  s.settle();
  s.type("x");
  ASSERT_TRUE(s.wait_exit()) << s.screen_text();
  std::remove(file.c_str());
  expect_exit_status(s, 1);
  expect_terminal_restored(s);
  expect_left(s, screens.back());
}

INSTANTIATE_TEST_SUITE_P(Pictures, PixelEnd, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<Picture>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
