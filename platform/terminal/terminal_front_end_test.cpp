#include "platform/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>

#include "platform/escapes/escape_sequences.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"
#include "platform/terminal/startup_queries.h"

namespace platform {
namespace {

constexpr int kDeadlineMs = 5000;
constexpr std::string_view kKittyImage = "\x1b_Ga=T";

// The front end on the slave side of a pseudo-terminal pair, read from the master side as a
// terminal would.
class FrontEndOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("CONTROL_TOOLKIT_GRAPHICS");
    winsize size{kRows, kCols, 10 * kCols, 20 * kRows};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    // The bytes as written: no "\r" added before each "\n" on the way to the master side.
    termios settings{};
    ASSERT_EQ(tcgetattr(slave_, &settings), 0);
    settings.c_oflag &= ~ONLCR;
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &settings), 0);
    ASSERT_EQ(tcgetattr(slave_, &found_), 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  // Takes what the front end has written until `text` is among it or the deadline passes.
  bool read_until(std::string_view text, int timeout_ms = kDeadlineMs) {
    const long deadline = monotonic_ms() + timeout_ms;
    for (;;) {
      if (out_.find(text) != std::string::npos) return true;
      const long left = deadline - monotonic_ms();
      if (left <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[4096];
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got > 0) out_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // What has come since the last call, after a short wait for more.
  std::string take() {
    read_until("\x01never written", 100);
    std::string taken;
    taken.swap(out_);
    return taken;
  }
  void reply(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Whether bytes wait on the slave side, unread by the program, as a shell in raw mode would
  // read them (in canonical mode only a whole line is readable).
  bool input_left() const {
    termios settings{};
    tcgetattr(slave_, &settings);
    settings.c_lflag &= ~ICANON;
    tcsetattr(slave_, TCSANOW, &settings);
    pollfd p{slave_, POLLIN, 0};
    return poll(&p, 1, 100) > 0;
  }
  static void print(Screen& screen, std::u32string_view text) {
    for (char32_t c : text) screen.put_char(c);
  }
  // Prints ASCII `text`, presents it, and takes the frame once it has come.
  void show(TerminalFrontEnd& front, std::string_view text) {
    for (char c : text) screen_.put_char(static_cast<unsigned char>(c));
    front.present();
    EXPECT_TRUE(read_until(text)) << out_;
    take();
  }
  static void draw_plot(Screen& screen) {
    screen.set_mode(2);
    for (int x = 0; x < 640; ++x) screen.set_pixel(x, 100);
  }

  int master_ = -1;
  int slave_ = -1;
  termios found_{};
  std::string out_;
  Screen screen_;
};

TEST_F(FrontEndOnPty, TakesTheTerminalInRawModeAndGivesItBackAsFound) {
  {
    TerminalFrontEnd front(screen_, slave_, slave_);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave_, &raw), 0);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    ASSERT_TRUE(read_until(escape::kResetAndClear)) << out_;
    print(screen_, U"last words");
    front.present();
    ASSERT_TRUE(read_until("last words")) << out_;
    front.finish();
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, found_.c_lflag);
  EXPECT_EQ(after.c_iflag, found_.c_iflag);
  EXPECT_EQ(after.c_oflag, found_.c_oflag);
  const std::string end =
      std::string(escape::kCursorBelowScreen) + std::string(escape::kResetAndShowCursor);
  const std::string last = take();
  EXPECT_TRUE(last.ends_with(end)) << last;
}

// Without an orderly finish (a fatal end, an exception) the teardown still leaves the screen
// as text with the cursor below it.
TEST_F(FrontEndOnPty, TeardownWithoutFinishLeavesTheCursorBelowTheScreen) {
  {
    TerminalFrontEnd front(screen_, slave_, slave_);
    print(screen_, U"cut short");
    front.present();
    ASSERT_TRUE(read_until("cut short")) << out_;
  }
  const std::string last = take();
  EXPECT_TRUE(last.ends_with(escape::kCursorBelowScreen)) << last;
}

TEST_F(FrontEndOnPty, EachFrameSendsOnlyWhatChanged) {
  TerminalFrontEnd front(screen_, slave_, slave_);
  show(front, "alpha beta");

  screen_.locate(1, 7);
  print(screen_, U"B");
  front.present();
  const std::string step = take();
  EXPECT_NE(step.find('B'), std::string::npos) << step;
  EXPECT_EQ(step.find("alpha"), std::string::npos) << step;
  EXPECT_LT(step.size(), 30u) << step;

  front.present();
  EXPECT_EQ(take(), "");
  front.bell();
  EXPECT_EQ(take(), escape::kBell);
}

TEST_F(FrontEndOnPty, AResizeBelow80x25ShowsTheNoticeAndBackRepaints) {
  TerminalFrontEnd front(screen_, slave_, slave_);
  show(front, "still here");

  winsize small{20, 60, 0, 0};
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &small), 0);
  raise(SIGWINCH);
  front.present();
  EXPECT_TRUE(read_until("needs a terminal of at least 80 x 25; this one is 60 x 20")) << out_;
  take();

  winsize large{kRows, kCols, 0, 0};
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &large), 0);
  raise(SIGWINCH);
  front.present();
  EXPECT_TRUE(read_until("still here")) << out_;
}

// The cell shape comes from the window's size in pixels as it is now; without one (and without
// a reply to the size query) cells count as twice as high as wide.
TEST_F(FrontEndOnPty, TheCellShapeIsTheWindowsPixelsPerCell) {
  TerminalFrontEnd front(screen_, slave_, slave_);
  EXPECT_EQ(front.cell_shape().width, 10);
  EXPECT_EQ(front.cell_shape().height, 20);
  winsize unknown{kRows, kCols, 0, 0};
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &unknown), 0);
  const CellShape shape = front.cell_shape();
  EXPECT_EQ(shape.height, 2 * shape.width);
}

// The queries go out first; the first frame of the graphics screen waits for the Device
// Attributes reply, and then comes in the picture the replies choose.
TEST_F(FrontEndOnPty, TheFirstGraphicsFrameWaitsForTheLastReply) {
  TerminalFrontEnd front(screen_, slave_, slave_, true);
  ASSERT_TRUE(read_until(escape::kGraphicsQueries)) << out_;
  EXPECT_TRUE(out_.starts_with(escape::kGraphicsQueries));
  take();

  draw_plot(screen_);
  front.present();
  EXPECT_EQ(take(), "");

  reply("\x1b_Gi=31;OK\x1b\\\x1b[?62;c");
  Keyboard keys(front, true);
  EXPECT_EQ(keys.poll_key(), "");  // each reply is no key
  EXPECT_EQ(keys.poll_key(), "");
  front.present();
  EXPECT_TRUE(read_until(kKittyImage)) << out_;
}

// A terminal that answers nothing gets the character picture once the wait is over, while the
// program waits for a key.
TEST_F(FrontEndOnPty, WithoutRepliesTheFrameGoesOutAsCharactersAfterTheWait) {
  TerminalFrontEnd front(screen_, slave_, slave_, true);
  ASSERT_TRUE(read_until(escape::kGraphicsQueries)) << out_;
  take();

  draw_plot(screen_);
  front.present();
  EXPECT_EQ(front.next(3 * StartupQueries::kAnswerWaitMs), KeySource::kTimeout);
  const std::string frame = take();
  EXPECT_NE(frame.find(escape::kHideCursor), std::string::npos) << frame;
  EXPECT_EQ(frame.find("\x1b_G"), std::string::npos) << frame;
}

// A reply still outstanding at the end, which the terminal sends only as the program ends, is
// read and dropped, so that it does not reach the shell.
TEST_F(FrontEndOnPty, TheTeardownReadsAndDropsALateReply) {
  std::thread terminal;
  {
    TerminalFrontEnd front(screen_, slave_, slave_, true);
    ASSERT_TRUE(read_until(escape::kGraphicsQueries)) << out_;
    terminal = std::thread([this] {
      if (read_until(escape::kCursorBelowScreen)) reply("\x1b[?62;4c");
    });
  }
  terminal.join();
  EXPECT_NE(out_.find(escape::kCursorBelowScreen), std::string::npos) << out_;
  EXPECT_FALSE(input_left());
}

}  // namespace
}  // namespace platform
