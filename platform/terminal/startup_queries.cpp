#include "platform/terminal/startup_queries.h"

#include "platform/escapes/escape_sequences.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"

namespace platform {

namespace {

// The input as the keyboard reads it while only replies count: no wait goes past the deadline
// (none when it is negative), and the replies the keyboard finds are recorded.
class ReplySource final : public KeySource {
 public:
  ReplySource(KeySource& input, StartupQueries& queries, long deadline)
      : input_(input), queries_(queries), deadline_(deadline) {}

  int next(int timeout_ms) override {
    if (deadline_ >= 0) {
      const long left = deadline_ - monotonic_ms();
      if (left <= 0) return kTimeout;
      if (timeout_ms < 0 || timeout_ms > left) timeout_ms = static_cast<int>(left);
    }
    const int b = input_.next(timeout_ms);
    if (b == kEnd) ended_ = true;
    return b;
  }
  void reply(std::string_view bytes) override { queries_.record(bytes); }

  bool ended() const { return ended_; }
  bool past_deadline() const { return deadline_ >= 0 && monotonic_ms() >= deadline_; }

 private:
  KeySource& input_;
  StartupQueries& queries_;
  long deadline_;
  bool ended_ = false;
};

}  // namespace

std::string_view StartupQueries::ask() {
  asked_ = true;
  return escape::kGraphicsQueries;
}

bool StartupQueries::waiting() {
  if (!asked_ || answers_.attributes) return false;
  if (deadline_ == 0) deadline_ = monotonic_ms() + kAnswerWaitMs;
  return monotonic_ms() < deadline_;
}

// The keyboard's own decoding tells the replies from anything else the terminal sends.
int StartupQueries::read_replies_only(KeySource& input, long deadline,
                                      const std::function<bool()>& done) {
  ReplySource source(input, *this, deadline);
  Keyboard keys(source, true);
  while (!done()) {
    if (source.ended()) return KeySource::kEnd;
    if (source.past_deadline()) return KeySource::kTimeout;
    keys.poll_key();
  }
  return 0;
}

void StartupQueries::drain(KeySource& input) {
  if (!asked_ || answers_.attributes) return;
  read_replies_only(input, monotonic_ms() + kAnswerWaitMs, [this] { return answers_.attributes; });
}

}  // namespace platform
