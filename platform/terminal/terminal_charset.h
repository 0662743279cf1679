// The character set of the terminal, as the locale names it, and what a cell of it may be
// sent. In a UTF-8 locale every character goes as UTF-8, except one that a terminal shows two
// columns wide (CJK ideographs, most emoji) or none (combining marks), which goes as U+FFFD so
// that the 80-column grid never shifts. In any other locale the terminal cannot be trusted with
// anything beyond ASCII, and every other character goes as '?'.
#pragma once

#include <locale.h>

namespace platform {

class TerminalCharset {
 public:
  // The character set of LC_ALL, LC_CTYPE or LANG, as setlocale(LC_ALL, "") reads them; ASCII
  // when they are unset, name no installed locale, or name one that is not UTF-8. The
  // program's own locale stays "C", so that nothing else (numbers above all) changes with it.
  static TerminalCharset from_environment();
  // A UTF-8 terminal (the C.UTF-8 locale), and an ASCII one; for tests.
  static TerminalCharset utf8_terminal();
  static TerminalCharset ascii_terminal();

  ~TerminalCharset();
  TerminalCharset(TerminalCharset&& other) noexcept;
  TerminalCharset& operator=(TerminalCharset&& other) noexcept;
  TerminalCharset(const TerminalCharset&) = delete;
  TerminalCharset& operator=(const TerminalCharset&) = delete;

  bool utf8() const { return locale_ != nullptr; }

  // The character that is sent for `c` (a visible character, as Screen::shown_char gives it).
  char32_t sent_char(char32_t c) const;

 private:
  explicit TerminalCharset(locale_t utf8_locale) : locale_(utf8_locale) {}
  locale_t locale_;  // the UTF-8 locale whose widths count; null for ASCII
};

}  // namespace platform
