#include "platform/terminal/text_render.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/text.h"

namespace platform {
namespace {

// A terminal that understands exactly the sequences a frame may hold: CSI r;c H, CSI H,
// CSI 2J, CSI 0m, CSI 2m and CSI 22m (faint and back), CSI ?25h/l and UTF-8 text. Anything else (a
// control byte, a C1 character, an unknown sequence) is recorded as a fault, so replaying a frame
// both checks that it is made of our own sequences only and shows what the terminal ends up
// displaying.
struct MiniTerminal {
  std::u32string cells = std::u32string(kRows * kCols, U' ');
  std::vector<bool> faint_cells = std::vector<bool>(kRows * kCols);
  int row = 1, col = 1;
  bool cursor_visible = true;
  bool faint = false;
  std::string faults;

  void put(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      faults += "control character in text; ";
      return;
    }
    if (row >= 1 && row <= kRows && col >= 1 && col <= kCols) {
      cells[(row - 1) * kCols + (col - 1)] = c;
      faint_cells[(row - 1) * kCols + (col - 1)] = faint;
    }
    if (col < kCols) ++col;  // column 80 waits to wrap; the renderer always moves after it
  }

  void sequence(std::string_view params, char final) {
    if (final == 'H') {
      const auto semi = params.find(';');
      row = params.empty() ? 1 : std::stoi(std::string(params.substr(0, semi)));
      col = params.empty() ? 1 : std::stoi(std::string(params.substr(semi + 1)));
    } else if (final == 'J' && params == "2") {
      cells.assign(kRows * kCols, U' ');
      faint_cells.assign(kRows * kCols, false);
    } else if (final == 'm' && (params == "0" || params == "2" || params == "22")) {
      faint = params == "2";
    } else if ((final == 'h' || final == 'l') && params == "?25") {
      cursor_visible = final == 'h';
    } else {
      faults += "unknown sequence; ";
    }
  }

  void feed(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\x1b') {
        text.push_back(bytes[i]);
        continue;
      }
      flush(text);
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        faults += "ESC outside a CSI; ";
        continue;
      }
      std::size_t end = i + 2;
      while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                    bytes[end] == ';' || bytes[end] == '?')) {
        ++end;
      }
      if (end >= bytes.size()) {
        faults += "cut sequence; ";
        break;
      }
      sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end;
    }
    flush(text);
  }

  void flush(std::string& text) {
    for (char32_t c : decode_utf8(text)) put(c);
    text.clear();
  }

  char32_t at(int r, int c) const { return cells[(r - 1) * kCols + (c - 1)]; }
  bool faint_at(int r, int c) const { return faint_cells[(r - 1) * kCols + (c - 1)]; }
};

const TerminalCharset kUtf8 = TerminalCharset::utf8_terminal();
const TerminalCharset kAscii = TerminalCharset::ascii_terminal();
const TextStyle kBraille{CellPicture::kBraille, kUtf8};

// Renders one frame and replays it; the terminal must then show exactly what the Screen does.
std::string frame(const Screen& screen, FrontGrid& front, MiniTerminal& term,
                  const TextStyle& style = kBraille) {
  std::string out;
  render_frame(screen, front, style, out);
  term.feed(out);
  return out;
}

void expect_shows(const Screen& screen, const MiniTerminal& term,
                  const TextStyle& style = kBraille) {
  EXPECT_EQ(term.faults, "");
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      ASSERT_EQ(term.at(r, c), style.charset.sent_char(screen.shown_char(r, c, style.picture)))
          << "row " << r << " col " << c;
      ASSERT_EQ(term.faint_at(r, c), screen.shown_faint(r, c, style.picture))
          << "row " << r << " col " << c;
    }
  }
  EXPECT_EQ(term.cursor_visible, screen.mode() != 2);
  EXPECT_FALSE(term.faint) << "a frame leaves the terminal faint";
  if (screen.mode() != 2) {
    EXPECT_EQ(term.row, screen.row());
    EXPECT_EQ(term.col, std::min(screen.col(), kCols));
  }
}

void print(Screen& screen, int row, int col, std::u32string_view text) {
  screen.locate(row, col);
  for (char32_t c : text) screen.put_char(c);
}

class TerminalRender : public ::testing::Test {
 protected:
  // Brings the terminal up to date with the Screen, as after the first frame.
  void SetUp() override { frame(screen, front, term); }
  void restart() {
    screen = Screen();
    front = FrontGrid();
    term = MiniTerminal();
    SetUp();
  }

  Screen screen;
  FrontGrid front;
  MiniTerminal term;
};

TEST_F(TerminalRender, FirstFrameClearsAndShowsTheCursor) {
  Screen blank;
  FrontGrid fresh;
  std::string out;
  render_frame(blank, fresh, kBraille, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[H\x1b[2J\x1b[?25h");
}

TEST_F(TerminalRender, NothingChangedSendsNothing) {
  print(screen, 3, 3, U"abc");
  frame(screen, front, term);
  EXPECT_EQ(frame(screen, front, term), "");
  // A change that leaves every cell as it was sends only what moved: here nothing at all,
  // since the cursor is put back where it stood.
  screen.locate(1, 1);
  screen.locate(3, 6);
  EXPECT_EQ(frame(screen, front, term), "");
}

TEST_F(TerminalRender, ChangedCellsSendOnlyTheirBytes) {
  struct Case {
    const char* name;
    void (*change)(Screen&);
    std::string expected;
  };
  const Case cases[] = {
      {"one cell; the cursor already stands after it", [](Screen& s) { print(s, 10, 20, U"X"); },
       "\x1b[10;20HX"},
      {"a run of cells needs one move", [](Screen& s) { print(s, 10, 20, U"XYZ"); },
       "\x1b[10;20HXYZ"},
      {"a short run of unchanged cells between two changes is written again",
       [](Screen& s) {
         print(s, 2, 1, U"A");
         print(s, 2, 4, U"B");
       },
       "\x1b[2;1HA  B"},
      {"a longer run is skipped by a move",
       [](Screen& s) {
         print(s, 2, 1, U"A");
         print(s, 2, 9, U"B");
       },
       "\x1b[2;1HA\x1b[2;9HB"},
      {"a run as long as the move too",
       [](Screen& s) {
         print(s, 2, 1, U"A");
         print(s, 2, 8, U"B");
       },
       "\x1b[2;1HA\x1b[2;8HB"},
      {"a cell after column 80 gets its own move", [](Screen& s) { print(s, 5, 80, U"ab"); },
       "\x1b[5;80Ha\x1b[6;1Hb"},
      {"a non-ASCII title character is sent as UTF-8", [](Screen& s) { print(s, 3, 3, U"Ü"); },
       "\x1b[3;3H\xc3\x9c"},
      {"a wide character is sent as U+FFFD", [](Screen& s) { print(s, 2, 1, U"漢x"); },
       "\x1b[2;1H\xef\xbf\xbdx"},
      {"a combining mark too", [](Screen& s) { print(s, 2, 1, U"e\u0301x"); },
       "\x1b[2;1He\xef\xbf\xbdx"},
      {"a cursor move alone", [](Screen& s) { s.locate(7, 9); }, "\x1b[7;9H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.change(screen);
    EXPECT_EQ(frame(screen, front, term), c.expected);
    expect_shows(screen, term);
  }
}

TEST_F(TerminalRender, InvalidationRepaintsEveryCell) {
  print(screen, 3, 5, U"AB");
  print(screen, 25, 79, U"YZ");
  print(screen, 12, 1, U"middle");
  frame(screen, front, term);

  invalidate(front);
  MiniTerminal fresh;  // a terminal that was cleared or resized meanwhile
  fresh.cells.assign(kRows * kCols, U'#');
  const std::string out = frame(screen, front, fresh);
  EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
  expect_shows(screen, fresh);
  EXPECT_EQ(frame(screen, front, fresh), "");
}

TEST_F(TerminalRender, GraphicsModeHidesTheCursorAndShowsBraille) {
  screen.set_mode(2);
  for (int x = 0; x < 8; ++x) screen.set_pixel(x, 0);  // top pixel row of cell (1,1)
  screen.set_pixel(9, 7);                              // bottom left dot of cell (1,2)
  print(screen, 3, 1, U"K=");
  frame(screen, front, term);
  expect_shows(screen, term);
  EXPECT_EQ(term.at(1, 1), U'\u2809');
  EXPECT_EQ(term.at(1, 2), U'\u2840');
  EXPECT_EQ(term.at(3, 1), U'K');

  screen.set_mode(0);
  print(screen, 4, 4, U"back");
  frame(screen, front, term);
  expect_shows(screen, term);
}

// Outside UTF-8 a graphics cell shows which of its halves hold pixels, a glyph cell its
// character, and text beyond ASCII '?'.
TEST_F(TerminalRender, AsciiPictureByHalves) {
  const TextStyle ascii{CellPicture::kHalves, kAscii};
  screen.set_mode(2);
  screen.set_pixel(0, 3);   // cell (1,1): top half only
  screen.set_pixel(12, 4);  // cell (1,2): bottom half only
  screen.set_pixel(16, 0);  // cell (1,3): both
  screen.set_pixel(17, 7);
  print(screen, 3, 1, U"K=Ü漢");
  frame(screen, front, term, ascii);
  expect_shows(screen, term, ascii);
  EXPECT_EQ(term.at(1, 1), U'\'');
  EXPECT_EQ(term.at(1, 2), U'.');
  EXPECT_EQ(term.at(1, 3), U':');
  EXPECT_EQ(term.at(1, 4), U' ');
  EXPECT_EQ(term.at(3, 1), U'K');
  EXPECT_EQ(term.at(3, 2), U'=');
  EXPECT_EQ(term.at(3, 3), U'?');
  EXPECT_EQ(term.at(3, 4), U'?');
  screen.xor_pixel(0, 3);  // cell (1,1) is then blank
  frame(screen, front, term, ascii);
  EXPECT_EQ(term.at(1, 1), U' ');

  screen.set_mode(0);
  print(screen, 1, 1, U"Übertragung");
  frame(screen, front, term, ascii);
  expect_shows(screen, term, ascii);
  EXPECT_EQ(term.at(1, 1), U'?');
}

// Cells of line pixels only go faint, in braille and in the ASCII picture; a cell that turns
// from lines only to a point, or back, is sent again with its new intensity; cells written
// again between two changes keep theirs.
TEST_F(TerminalRender, CellsOfLinesOnlyAreFaint) {
  const TextStyle ascii{CellPicture::kHalves, kAscii};
  for (const TextStyle* style : {&kBraille, &ascii}) {
    restart();
    screen.set_mode(2);
    for (int x = 0; x < 40; ++x) screen.set_pixel(x, 12, Ink::kLine);  // row 2, columns 1-5
    screen.set_pixel(17, 12);                                          // a point on it, column 3
    frame(screen, front, term, *style);
    expect_shows(screen, term, *style);
    EXPECT_TRUE(term.faint_at(2, 1));
    EXPECT_FALSE(term.faint_at(2, 3));
    EXPECT_TRUE(term.faint_at(2, 5));

    screen.set_pixel(33, 12);  // column 5 gets a point; column 3 loses its own
    screen.clear_pixel(17, 12);
    screen.set_pixel(17, 12, Ink::kLine);
    const std::string out = frame(screen, front, term, *style);
    expect_shows(screen, term, *style);
    EXPECT_TRUE(term.faint_at(2, 3));
    EXPECT_FALSE(term.faint_at(2, 5));
    EXPECT_TRUE(term.faint_at(2, 4));  // written again between the two, still faint
    EXPECT_NE(out.find("\x1b[2m"), std::string::npos);
  }
}

// A title holding ESC, BEL, NUL and CSI (U+009B) reaches the terminal as visible
// placeholders, in text and in graphics mode: the frame holds no control byte, no C1
// character and no ESC other than the frame's own cursor and clear sequences.
TEST_F(TerminalRender, ControlCharactersInTextNeverReachTheTerminal) {
  const std::u32string title = {U'a', 0x1b, U'[', U'2', U'J', U'b', 0x07,
                                0x00, U'c', 0x9b, U'3', U'1', U'm', 0x7f};
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    screen = Screen();
    front = FrontGrid();
    term = MiniTerminal();
    screen.set_mode(mode);
    print(screen, 2, 10, title);
    const std::string out = frame(screen, front, term);
    expect_shows(screen, term);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
      const auto b = static_cast<unsigned char>(out[i]);
      EXPECT_FALSE(b < 0x20 && b != 0x1b) << "byte " << int(b) << " at " << i;
      EXPECT_FALSE(b == 0xC2 && static_cast<unsigned char>(out[i + 1]) < 0xA0 &&
                   static_cast<unsigned char>(out[i + 1]) >= 0x80)
          << "C1 character at " << i;
    }
    EXPECT_EQ(term.at(2, 11), U'\u241B');  // the picture of ESC
    EXPECT_EQ(term.at(2, 16), U'\u2407');  // BEL
    EXPECT_EQ(term.at(2, 17), U'\u2400');  // NUL
  }
}

}  // namespace
}  // namespace platform
