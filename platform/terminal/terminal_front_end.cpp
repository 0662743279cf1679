// The terminal front end: presents the Screen on the terminal that TerminalMode holds in raw
// mode, reads the keys through an FdSource that also watches the mode's self-pipe, and repaints
// after a resize or a stop and continue.
//
// The graphics screen's picture is chosen when mode 2 is first shown, from the replies to the
// start-up queries (StartupQueries) that the keyboard has passed back by then; while they are
// awaited that first frame is held back and the keys are read on; a terminal that answers
// nothing then gets the character picture.
#include "platform/terminal/terminal_front_end.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/escapes/escape_sequences.h"
#include "platform/input/clock.h"
#include "platform/input/fd_source.h"
#include "platform/files/fd_write.h"
#include "platform/terminal/picture_choice.h"
#include "platform/terminal/startup_queries.h"
#include "platform/terminal/terminal_charset.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_presenter.h"

namespace platform {

namespace {

// The bytes of the terminal, with room to put one back: a key that came just as the size
// notice went up is then read again among the keys dropped while it stands.
class TerminalBytes final : public KeySource {
 public:
  explicit TerminalBytes(FdSource& input) : input_(input) {}
  int next(int timeout_ms) override {
    if (held_ < 0) return input_.next(timeout_ms);
    const int b = held_;
    held_ = -1;
    return b;
  }
  void put_back(int byte) { held_ = byte; }

 private:
  FdSource& input_;
  int held_ = -1;
};

}  // namespace

struct TerminalFrontEnd::Impl : WakeListener {
  Impl(const Screen& s, int in, int out, bool asks)
      : screen(s),
        out_fd(out),
        mode(in, out),
        input(in),
        bytes(input),
        charset(TerminalCharset::from_environment()),
        presenter(s, charset),
        forced(forced_picture(std::getenv("CONTROL_TOOLKIT_GRAPHICS"))),
        asks_for_graphics(asks) {}

  const Screen& screen;
  int out_fd;
  TerminalMode mode;
  FdSource input;
  TerminalBytes bytes;
  TerminalCharset charset;
  TerminalPresenter presenter;
  std::optional<Picture> forced;
  bool asks_for_graphics;
  bool finished = false;
  bool output_gone = false;

  // What the terminal has answered, and the picture of mode 2 once chosen.
  StartupQueries queries;
  bool decided = false;

  std::string frame;  // the bytes of one frame; its capacity is kept from frame to frame
  std::string restore_text;
  bool restore_shows_image = false;
  bool too_small = false;

  void set_up();
  void tear_down();
  void send(std::string_view bytes);
  void send_queries();
  bool waiting_for_answers() const { return screen.mode() == 2 && !decided; }
  bool decide_when_answered();
  CellSize cells_now(winsize& size, bool& known) const;
  void apply_picture();
  void check_size();
  void show_too_small(int cols, int rows);
  void repaint_if_changed();
  void update_restore_text();
  void handle_wakeups();
  void dump_rows();
  void leave_as_text();
  int next_shown(int timeout_ms);
  void woken() override { handle_wakeups(); }
};

void TerminalFrontEnd::Impl::send(std::string_view bytes) {
  if (output_gone || bytes.empty()) return;
  if (!write_all(out_fd, bytes.data(), bytes.size())) output_gone = true;
}

void TerminalFrontEnd::Impl::set_up() {
  frame.reserve(16384);
  restore_text.reserve(TerminalMode::kMaxRestoreText);
  mode.set_restore_text(escape::kCursorBelowScreen);
  input.watch(mode.wake_fd(), this);
  if (!mode.raw()) return;
  send_queries();
  check_size();
}

// Only in raw mode, so that no reply echoes, and before the first frame, whose screen clear
// takes away what a terminal that does not know a query may print of it; not when the
// picture is forced to characters, for which no answer counts.
void TerminalFrontEnd::Impl::send_queries() {
  if (!asks_for_graphics || forced == Picture::kBraille || forced == Picture::kAscii) return;
  send(queries.ask());
}

// Safe to run twice and after a failed set-up.
void TerminalFrontEnd::Impl::tear_down() {
  // Nothing is shown any more, whatever a resize or a continue meanwhile says.
  input.watch(-1, nullptr);
  if (mode.raw()) {
    if (finished) {
      send(escape::kResetAndShowCursor);
    } else {
      leave_as_text();
    }
    if (!output_gone) queries.drain(bytes);
  }
  mode.restore();
}

// The last screen as text (any image taken off), and the cursor below it.
void TerminalFrontEnd::Impl::leave_as_text() {
  frame.clear();
  presenter.render(frame, TerminalPresenter::Show::kText);
  frame += escape::kCursorBelowScreen;
  send(frame);
}

// Decides the picture once the terminal has answered, or once the wait is over; false while
// the first frame of mode 2 still waits.
bool TerminalFrontEnd::Impl::decide_when_answered() {
  if (!waiting_for_answers()) return true;
  if (queries.waiting()) return false;
  decided = true;
  apply_picture();
  return true;
}

CellSize TerminalFrontEnd::Impl::cells_now(winsize& size, bool& known) const {
  known = ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0;
  return cell_size(size.ws_xpixel, size.ws_ypixel, size.ws_col, size.ws_row, queries.answers());
}

// The picture for the terminal as it is now: its cell size can change with a resize.
void TerminalFrontEnd::Impl::apply_picture() {
  winsize size{};
  bool known = false;
  const CellSize cells = cells_now(size, known);
  const TerminalAnswers& answers = queries.answers();
  const Picture picture = choose_picture(answers, forced, charset.utf8(), cells);
  ImageStyle style;
  style.cells = cells;
  style.foreground = answers.foreground;
  style.background = answers.background;
  // A sixel image cannot be drawn in a terminal's last row (xterm scrolls or cuts it), so in a
  // terminal of exactly 25 rows row 25 stays text.
  if (picture == Picture::kSixel && (!known || size.ws_row <= kRows)) style.image_rows = kRows - 1;
  presenter.set_picture(picture, style);
}

// Reads the size; a terminal too small gets the notice, one large enough a full repaint.
void TerminalFrontEnd::Impl::check_size() {
  winsize size{};
  const bool known = ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  presenter.invalidate();
  if (decided) apply_picture();
  too_small = known && (size.ws_col < kCols || size.ws_row < kRows);
  if (too_small) {
    show_too_small(size.ws_col, size.ws_row);
  } else {
    repaint_if_changed();
  }
}

void TerminalFrontEnd::Impl::show_too_small(int cols, int rows) {
  frame.clear();
  presenter.take_image_off(frame);
  frame += escape::kResetAndClear;
  frame += escape::kHideCursor;
  frame += "needs a terminal of at least 80 x 25; this one is ";
  frame += std::to_string(cols) + " x " + std::to_string(rows);
  send(frame);
  update_restore_text();
}

void TerminalFrontEnd::Impl::repaint_if_changed() {
  if (too_small || !decide_when_answered()) return;
  frame.clear();
  presenter.render(frame);
  // The restore text first: a signal while the frame goes out then still takes off every
  // image it holds.
  update_restore_text();
  send(frame);
}

// While an image is shown, the emergency restore takes it off and leaves the screen as text.
void TerminalFrontEnd::Impl::update_restore_text() {
  if (!presenter.showing_image() && !restore_shows_image) return;
  restore_text.clear();
  presenter.append_emergency_text(restore_text);
  mode.set_restore_text(restore_text);
  restore_shows_image = presenter.showing_image();
}

// A resize and a continue both need the size read again and every cell sent again; the keys
// kept across a stop are read next.
void TerminalFrontEnd::Impl::handle_wakeups() {
  const TerminalMode::Wakeups wakeups = mode.take_wakeups();
  input.supply(wakeups.kept_keys());
  if (wakeups.resized || wakeups.continued) check_size();
}

// The last screen as plain lines, for a terminal too small to show it in place.
void TerminalFrontEnd::Impl::dump_rows() {
  frame.assign(escape::kResetAndClear);
  presenter.append_lines(frame);
  frame += escape::kResetAndShowCursor;
  send(frame);
}

TerminalFrontEnd::TerminalFrontEnd(const Screen& screen, int in_fd, int out_fd,
                                   bool asks_for_graphics)
    : impl_(std::make_unique<Impl>(screen, in_fd, out_fd, asks_for_graphics)) {
  impl_->set_up();
}

TerminalFrontEnd::~TerminalFrontEnd() {
  restore();
}

void TerminalFrontEnd::present() {
  impl_->handle_wakeups();
  impl_->repaint_if_changed();
}

CellShape TerminalFrontEnd::cell_shape() const {
  winsize size{};
  bool known = false;
  const CellSize cells = impl_->cells_now(size, known);
  return {cells.width, cells.height};
}

void TerminalFrontEnd::bell() {
  impl_->send(escape::kBell);
}

void TerminalFrontEnd::finish() {
  Impl& d = *impl_;
  if (d.finished) return;
  d.handle_wakeups();
  if (d.too_small) {
    d.dump_rows();
  } else {
    d.leave_as_text();
  }
  d.update_restore_text();
  d.finished = true;
}

// While the first frame of mode 2 waits for the terminal's answers, no wait goes past its
// deadline, so that the frame goes out then even while no key comes.
int TerminalFrontEnd::Impl::next_shown(int timeout_ms) {
  if (waiting_for_answers()) repaint_if_changed();
  if (waiting_for_answers() && queries.deadline() != 0) {
    const long left = std::max(0L, queries.deadline() - monotonic_ms());
    if (timeout_ms < 0 || timeout_ms > left) {
      const int b = bytes.next(static_cast<int>(left));
      if (b != KeySource::kTimeout) return b;
      repaint_if_changed();
      if (timeout_ms >= 0) timeout_ms = static_cast<int>(std::max(0L, timeout_ms - left));
    }
  }
  return bytes.next(timeout_ms);
}

// While the size notice covers the screen, keys are read and dropped, so that nothing happens
// unseen; the signal keys still act, and the terminal's replies are still taken.
int TerminalFrontEnd::next(int timeout_ms) {
  Impl& d = *impl_;
  const long deadline = timeout_ms < 0 ? -1 : monotonic_ms() + timeout_ms;
  for (;;) {
    if (d.too_small) {
      const int b = d.queries.read_replies_only(d.bytes, deadline, [&d] { return !d.too_small; });
      if (b != 0) return b;
    }
    const int left = deadline < 0 ? -1 : static_cast<int>(std::max(0L, deadline - monotonic_ms()));
    const int b = d.next_shown(left);
    if (b < 0 || !d.too_small) return b;
    // The notice went up while the byte was awaited: it goes with the keys dropped.
    d.bytes.put_back(b);
  }
}

void TerminalFrontEnd::reply(std::string_view bytes) {
  impl_->queries.record(bytes);
}

void TerminalFrontEnd::restore() {
  impl_->tear_down();
}

}  // namespace platform
