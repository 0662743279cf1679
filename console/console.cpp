#include "console/console.h"

#include <algorithm>
#include <array>

#include "console/number_format.h"
#include "console/screen_echo.h"
#include "console/typed_input.h"
#include "platform/screen/text.h"

namespace console {

namespace {

constexpr int kZoneWidth = 14;

}  // namespace

Console::Console(platform::Screen& screen, platform::FrontEnd& display,
                 platform::Keyboard& keyboard, platform::Speaker& speaker)
    : screen_(screen), display_(display), keyboard_(keyboard), speaker_(speaker) {}

void Console::clear_screen() {
  screen_.clear();
  display_.cleared();
}

void Console::locate(int row, int col) {
  screen_.locate(row, col);
  display_.located(screen_.row(), screen_.col());
}

void Console::put_text(std::u32string_view text) {
  for (char32_t c : text) screen_.put_char(c);
  display_.text(text);
}

// Decodes in small chunks on the stack, so that printing allocates nothing.
void Console::put_utf8(std::string_view utf8) {
  std::array<char32_t, 64> chunk;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t count = 0;
    while (count < chunk.size() && pos < utf8.size())
      chunk[count++] = platform::next_code_point(utf8, pos);
    put_text(std::u32string_view(chunk.data(), count));
  }
}

// The next-zone ending goes to the first of the columns 1, 15, 29, ... at or after the cursor,
// or to the next line when no zone is left on the row.
void Console::end_item(Ending ending) {
  switch (ending) {
    case Ending::kStay:
      return;
    case Ending::kNewline:
      screen_.newline();
      display_.newline();
      return;
    case Ending::kNextZone: {
      const int col = screen_.col();
      const int zone = ((col - 1 + kZoneWidth - 1) / kZoneWidth) * kZoneWidth + 1;
      if (zone > platform::kCols) {
        end_item(Ending::kNewline);
        return;
      }
      constexpr std::u32string_view kBlanks = U"              ";  // one zone wide
      put_text(kBlanks.substr(0, static_cast<std::size_t>(zone - col)));
      return;
    }
  }
}

void Console::print_text(std::string_view utf8, Ending ending) {
  put_utf8(utf8);
  end_item(ending);
}

void Console::print_number(float value, Ending ending) {
  put_utf8(format_free(value));
  end_item(ending);
}

void Console::print_using(std::string_view mask, float value, Ending ending) {
  put_utf8(format_using(mask, value));
  end_item(ending);
}

void Console::blank_line() {
  print_text("", Ending::kNewline);
}

// Shows the prompt and "? ", reads the answer with echo and moves to the next line. The end of
// the input ends the program. A line from a stream keeps its first `keep` characters.
std::string Console::read_answer(std::string_view prompt, std::size_t keep, bool escape_leaves) {
  print_text(prompt, Ending::kStay);
  print_text("? ", Ending::kStay);
  display_.present();
  // The sound device opens while the user reads the prompt, not at the first tone.
  speaker_.prepare();
  ScreenEcho echo(screen_, display_, keyboard_.interactive());
  std::string line;
  const bool read = escape_leaves ? keyboard_.read_line_or_escape(line, echo, keep)
                                  : keyboard_.read_line(line, echo, keep);
  if (!read) throw ProgramExit{1, "the input ended at a prompt", ""};
  end_item(Ending::kNewline);
  return line;
}

float Console::input_number(std::string_view prompt) {
  ExactNumber exact;
  return input_number(prompt, exact);
}

float Console::input_number(std::string_view prompt, ExactNumber& exact) {
  float value = 0;
  read_number(prompt, exact, value, false);
  return value;
}

bool Console::input_number_or_escape(std::string_view prompt, ExactNumber& exact, float& value) {
  return read_number(prompt, exact, value, true);
}

bool Console::read_number(std::string_view prompt, ExactNumber& exact, float& value,
                          bool escape_leaves) {
  for (;;) {
    // A number line is read whole, so that its exact value is the value of all its digits;
    // one too long to be held is refused rather than cut.
    const std::string line = read_answer(prompt, platform::Keyboard::kWholeLine, escape_leaves);
    if (escape_leaves && keyboard_.escaped()) return false;
    TypedNumber typed =
        keyboard_.line_cut() ? TypedNumber{TypedNumber::kRedo, 0, {}} : parse_typed_number(line);
    if (typed.status == TypedNumber::kOk) {
      exact = std::move(typed.exact);
      value = typed.value;
      return true;
    }
    if (typed.status == TypedNumber::kOverflow) print_text("Overflow", Ending::kNewline);
    print_text("Redo from start", Ending::kNewline);
  }
}

std::string Console::input_text(std::string_view prompt) {
  for (;;) {
    TypedText typed = parse_typed_text(read_answer(prompt, platform::Keyboard::kMaxLine));
    if (typed.status == TypedText::kOk) return std::move(typed.text);
    print_text("Redo from start", Ending::kNewline);
  }
}

// One of the console's services, which the viewer calls after every plot (80 columns); it does
// nothing here because the text screen is always 80 columns wide, the only width ever asked.
void Console::set_width(int) {}

void Console::tone(float hertz, float ticks) {
  speaker_.tone(hertz, ticks);
}

void Console::end_program() {
  throw ProgramExit{0, "", ""};
}

void Console::fatal_error(std::string_view message) {
  if (screen_.col() != 1) end_item(Ending::kNewline);
  print_text(message, Ending::kNewline);
  print_text("Hit any key to return to system", Ending::kNewline);
  display_.present();
  keyboard_.wait_key();
  throw ProgramExit{1, "", std::string(message)};
}

}  // namespace console
