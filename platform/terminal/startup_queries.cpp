#include "platform/terminal/startup_queries.h"

#include "platform/escapes/escape_sequences.h"
#include "platform/input/clock.h"
#include "platform/input/keyboard.h"

namespace platform {

namespace {

// The input as the keyboard reads it at the end: no wait goes past the deadline, and the
// replies the keyboard finds are recorded.
class DrainSource final : public KeySource {
 public:
  DrainSource(KeySource& input, StartupQueries& queries, long deadline)
      : input_(input), queries_(queries), deadline_(deadline) {}

  int next(int timeout_ms) override {
    const long left = deadline_ - monotonic_ms();
    if (left <= 0) return kTimeout;
    const int b =
        input_.next(timeout_ms < 0 || timeout_ms > left ? static_cast<int>(left) : timeout_ms);
    if (b == kEnd) ended_ = true;
    return b;
  }
  void reply(std::string_view bytes) override { queries_.record(bytes); }

  bool over() const { return ended_ || monotonic_ms() >= deadline_; }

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
void StartupQueries::drain(KeySource& input) {
  if (!asked_ || answers_.attributes) return;
  DrainSource source(input, *this, monotonic_ms() + kAnswerWaitMs);
  Keyboard keys(source, true);
  while (!answers_.attributes && !source.over()) keys.poll_key();
}

}  // namespace platform
