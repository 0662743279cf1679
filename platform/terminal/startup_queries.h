// The start-up queries of the terminal front end, when a program shows the graphics screen:
// sent once; their replies recorded as the keyboard finds them among the typed keys; the first
// frame of mode 2 held back until the Device Attributes reply (the last one) has come, for at
// most kAnswerWaitMs; and at the end a reply still outstanding read and dropped, bounded the
// same way, so that it does not land at the shell prompt.
#pragma once

#include <functional>
#include <string_view>

#include "platform/input/key_source.h"
#include "platform/terminal/terminal_replies.h"

namespace platform {

class StartupQueries {
 public:
  static constexpr long kAnswerWaitMs = 150;

  // The bytes of the queries, to be sent now; from here on their replies are awaited.
  std::string_view ask();
  bool asked() const { return asked_; }

  // A reply that the keyboard took out of the typed input.
  void record(std::string_view reply) { record_reply(answers_, reply); }
  const TerminalAnswers& answers() const { return answers_; }

  // Whether the first frame of mode 2 still waits: the queries went out, the last reply has not
  // come, and the wait, which the first call starts, is not over.
  bool waiting();
  // When the wait of the first frame ends; 0 while it has not started.
  long deadline() const { return deadline_; }

  // Reads `input` until the last reply has come, for at most kAnswerWaitMs, recording the
  // replies and dropping every other byte; nothing when no reply is outstanding.
  void drain(KeySource& input);

  // Reads `input` until `done` holds, recording the replies and dropping every key; 0 then,
  // or KeySource::kEnd when the input ends first, or KeySource::kTimeout when the clock
  // reaches `deadline` first (never when it is negative).
  int read_replies_only(KeySource& input, long deadline, const std::function<bool()>& done);

 private:
  TerminalAnswers answers_;
  bool asked_ = false;
  long deadline_ = 0;
};

}  // namespace platform
