#include "platform/terminal/terminal_charset.h"

#include <langinfo.h>
#include <wchar.h>

#include <cstring>
#include <utility>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A UTF-8 locale for the character type of `name` ("" reads the environment); null when there
// is none.
locale_t utf8_locale(const char* name) {
  locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == nullptr) return nullptr;
  if (std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") != 0) {
    freelocale(locale);
    return nullptr;
  }
  return locale;
}

}  // namespace

TerminalCharset TerminalCharset::from_environment() {
  return TerminalCharset(utf8_locale(""));
}

TerminalCharset TerminalCharset::utf8_terminal() {
  return TerminalCharset(utf8_locale("C.UTF-8"));
}

TerminalCharset TerminalCharset::ascii_terminal() {
  return TerminalCharset(nullptr);
}

TerminalCharset::~TerminalCharset() {
  if (locale_ != nullptr) freelocale(locale_);
}

TerminalCharset::TerminalCharset(TerminalCharset&& other) noexcept
    : locale_(std::exchange(other.locale_, nullptr)) {}

TerminalCharset& TerminalCharset::operator=(TerminalCharset&& other) noexcept {
  if (this != &other) {
    if (locale_ != nullptr) freelocale(locale_);
    locale_ = std::exchange(other.locale_, nullptr);
  }
  return *this;
}

char32_t TerminalCharset::sent_char(char32_t c) const {
  if (c >= 0x20 && c < 0x7F) return c;
  if (locale_ == nullptr) return U'?';
  // wcwidth answers for the locale of the calling thread: ours, for this one call.
  const locale_t previous = uselocale(locale_);
  const int width = wcwidth(static_cast<wchar_t>(c));
  uselocale(previous);
  return width == 1 ? c : kReplacement;
}

}  // namespace platform
