// The terminal front end: presents the Screen on the terminal that TerminalMode holds in raw
// mode, reads the keys through an FdSource that also watches the mode's self-pipe, and repaints
// after a resize or a stop and continue.
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/fd_io.h"
#include "platform/terminal_mode.h"
#include "platform/terminal_render.h"

namespace platform {

namespace {

// Shows the cursor on the row below the 80 x 25 screen.
constexpr std::string_view kCursorBelowScreen = "\x1b[0m\x1b[25;1H\r\n\x1b[?25h";
constexpr std::string_view kShowCursor = "\x1b[0m\x1b[?25h";

}  // namespace

struct TerminalFrontEnd::Impl : WakeListener {
  explicit Impl(const Screen& s) : screen(s), input(STDIN_FILENO) {}

  const Screen& screen;
  TerminalMode mode;
  FdSource input;
  bool finished = false;
  bool output_gone = false;

  TerminalCharset charset = TerminalCharset::from_environment();
  FrontGrid front;
  std::string frame;  // the bytes of one frame; its capacity is kept from frame to frame
  bool too_small = false;

  void set_up();
  void tear_down();
  void send(std::string_view bytes);
  void check_size();
  void show_too_small(int cols, int rows);
  void repaint_if_changed();
  void handle_wakeups();
  void dump_rows();
  void woken() override { handle_wakeups(); }
};

void TerminalFrontEnd::Impl::send(std::string_view bytes) {
  if (output_gone || bytes.empty()) return;
  if (!write_all(STDOUT_FILENO, bytes.data(), bytes.size())) output_gone = true;
}

void TerminalFrontEnd::Impl::set_up() {
  frame.reserve(16384);
  mode.set_restore_text(kCursorBelowScreen);
  input.watch(mode.wake_fd(), this);
  if (mode.raw()) check_size();
}

// Safe to run twice and after a failed set-up.
void TerminalFrontEnd::Impl::tear_down() {
  if (mode.raw()) send(finished ? kShowCursor : kCursorBelowScreen);
  mode.restore();
  input.watch(-1, nullptr);
}

// Reads the size; a terminal too small gets the notice, one large enough a full repaint.
void TerminalFrontEnd::Impl::check_size() {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  invalidate(front);
  too_small = known && (size.ws_col < kCols || size.ws_row < kRows);
  if (too_small) {
    show_too_small(size.ws_col, size.ws_row);
  } else {
    repaint_if_changed();
  }
}

void TerminalFrontEnd::Impl::show_too_small(int cols, int rows) {
  frame.clear();
  frame += "\x1b[0m\x1b[H\x1b[2J\x1b[?25lneeds a terminal of at least 80 x 25; this one is ";
  frame += std::to_string(cols) + " x " + std::to_string(rows);
  send(frame);
}

void TerminalFrontEnd::Impl::repaint_if_changed() {
  if (too_small) return;
  frame.clear();
  render_frame(screen, front,
               {charset.utf8() ? CellPicture::kBraille : CellPicture::kHalves, charset}, frame);
  send(frame);
}

// A resize and a continue both need the size read again and every cell sent again.
void TerminalFrontEnd::Impl::handle_wakeups() {
  const TerminalMode::Wakeups wakeups = mode.take_wakeups();
  if (wakeups.resized || wakeups.continued) check_size();
}

// The last screen as plain lines, for a terminal too small to show it in place.
void TerminalFrontEnd::Impl::dump_rows() {
  int last = kRows;
  while (last > 0 && screen.row_text(last).empty()) --last;
  frame.assign("\x1b[0m\x1b[H\x1b[2J");
  for (int row = 1; row <= last; ++row) frame += screen.row_text(row) + "\r\n";
  frame += kShowCursor;
  send(frame);
}

TerminalFrontEnd::TerminalFrontEnd(const Screen& screen) : impl_(std::make_unique<Impl>(screen)) {
  impl_->set_up();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  restore();
}

void TerminalFrontEnd::present() {
  impl_->handle_wakeups();
  impl_->repaint_if_changed();
}

void TerminalFrontEnd::bell() {
  impl_->send("\a");
}

void TerminalFrontEnd::finish() {
  if (impl_->finished) return;
  impl_->handle_wakeups();
  if (impl_->too_small) {
    impl_->dump_rows();
  } else {
    impl_->repaint_if_changed();
    impl_->send(kCursorBelowScreen);
  }
  impl_->finished = true;
}

int TerminalFrontEnd::next(int timeout_ms) {
  return impl_->input.next(timeout_ms);
}

void TerminalFrontEnd::restore() {
  impl_->tear_down();
}

}  // namespace platform
