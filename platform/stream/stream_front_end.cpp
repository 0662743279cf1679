#include "platform/stream/stream_front_end.h"

#include <cerrno>

#include "platform/screen/text.h"
#include "platform/files/fd_write.h"

namespace platform {

void FdSink::write(std::string_view bytes) {
  if (failed_ || write_all(fd_, bytes.data(), bytes.size())) return;
  failed_ = true;
  throw WriteFailed{errno != 0 ? errno : EIO};
}

void StreamFrontEnd::text(std::u32string_view s) {
  for (char32_t c : s) append_utf8(line_, visible_char(c));
  if (!s.empty()) line_open_ = true;
}

void StreamFrontEnd::newline() {
  line_ += '\n';
  sink_.write(line_);
  line_.clear();
  line_open_ = false;
}

// The echo of a typed answer has been written as it was typed, so the character is rubbed out
// where it stands.
void StreamFrontEnd::erased() {
  present();
  sink_.write("\b \b");
}

void StreamFrontEnd::end_line() {
  if (line_open_) newline();
}

void StreamFrontEnd::located(int, int) {
  end_line();
}

void StreamFrontEnd::picture_ready() {
  end_line();
  sink_.write(screen_.text_dump());
}

// Whatever of the current line is known goes out, so that a prompt is seen before its answer
// is read.
void StreamFrontEnd::present() {
  if (line_.empty()) return;
  sink_.write(line_);
  line_.clear();
}

void StreamFrontEnd::finish() {
  end_line();
}

}  // namespace platform
