// The console services of the three programs: the text screen, printing with its endings and
// number formats, line input, tones, and the orderly and fatal ends of a program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/typed_input.h"
#include "platform/input/keyboard.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"

namespace console {

enum class Ending {
  kNewline,   // the next item starts on the next line
  kStay,      // the next item follows on the same line
  kNextZone,  // blanks up to the next of the columns 1, 15, 29, ... (steps of 14)
};

// Thrown by end_program, the fatal-error end and the end of input; the program's main routine
// lets it pass and the runner turns it into the exit status.
struct ProgramExit {
  int status;
  std::string note;     // for standard error; empty after an orderly or fatal end
  std::string message;  // the message of a fatal end, as shown on the screen
};

class Console {
 public:
  Console(platform::Screen& screen, platform::FrontEnd& display, platform::Keyboard& keyboard,
          platform::Speaker& speaker);

  void clear_screen();
  void locate(int row, int col);
  void print_text(std::string_view utf8, Ending ending);
  void print_number(float value, Ending ending);
  void print_using(std::string_view mask, float value, Ending ending);
  // A blank line: an empty text with the newline ending.
  void blank_line();

  // Shows the prompt and "? ", reads one line and moves to the next line; a line that cannot
  // be taken brings "Redo from start" ("Overflow" before it for a number too large) and the
  // prompt again. A number line from a stream counts whole, however long; a text line keeps
  // its first 255 characters.
  float input_number(std::string_view prompt);
  // The same, and the exact value of the accepted text into `exact`.
  float input_number(std::string_view prompt, ExactNumber& exact);
  // The same, where ESC leaves the question (Keyboard::read_line_or_escape): false then, and
  // the cursor on the next line.
  bool input_number_or_escape(std::string_view prompt, ExactNumber& exact, float& value);
  std::string input_text(std::string_view prompt);

  void set_width(int columns);
  void tone(float hertz, float ticks);

  // Orderly end: the screen stays as it is, exit status 0.
  [[noreturn]] void end_program();
  // Fatal end: the message on a new line, "Hit any key to return to system", a wait for a
  // key, exit status 1.
  [[noreturn]] void fatal_error(std::string_view message);

  // The platform below, for the viewer's graphics and key polling.
  platform::Screen& screen() { return screen_; }
  platform::FrontEnd& display() { return display_; }
  platform::Keyboard& keyboard() { return keyboard_; }

 private:
  void put_text(std::u32string_view text);
  void put_utf8(std::string_view utf8);
  void end_item(Ending ending);
  bool read_number(std::string_view prompt, ExactNumber& exact, float& value, bool escape_leaves);
  std::string read_answer(std::string_view prompt, std::size_t keep, bool escape_leaves = false);

  platform::Screen& screen_;
  platform::FrontEnd& display_;
  platform::Keyboard& keyboard_;
  platform::Speaker& speaker_;
};

}  // namespace console
