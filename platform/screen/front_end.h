// The front end: what it is told as the console works. The Screen already holds the result of
// every call; a front end uses the calls either to present the Screen (terminal) or to write a
// transcript of what was printed (stream). Low, in screen/: the speaker rings its bell and both
// front ends implement it.
#pragma once

#include <string_view>

namespace platform {

// The size of a character cell as the terminal shows it, in its own pixels.
struct CellShape {
  int width = 1;
  int height = 2;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Characters printed at the cursor, in order (zone blanks and echoed answers included).
  virtual void text(std::u32string_view) {}
  // A newline was printed.
  virtual void newline() {}
  // The last character typed into an answer was taken back (Backspace).
  virtual void erased() {}
  // The cursor was placed with locate.
  virtual void located(int /*row*/, int /*col*/) {}
  // The screen was cleared or its mode changed.
  virtual void cleared() {}
  // The viewer has drawn a plot and put its cursor on the first point.
  virtual void picture_ready() {}
  // The Screen is to be shown now: input is about to be awaited.
  virtual void present() {}
  // The terminal bell.
  virtual void bell() {}
  // The program has ended: leave the last screen visible and put the cursor below it.
  virtual void finish() {}
  // The cell size of the terminal where it reports one; cells twice as high as wide otherwise.
  virtual CellShape cell_shape() const { return {}; }
};

}  // namespace platform
