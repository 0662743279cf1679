// Where key bytes come from: the terminal, or standard input.
#pragma once

#include <string_view>

namespace platform {

class KeySource {
 public:
  static constexpr int kTimeout = -1;  // no byte arrived within the wait
  static constexpr int kEnd = -2;      // the input has ended

  virtual ~KeySource() = default;
  // The next byte (0-255), kTimeout or kEnd. timeout_ms < 0 waits as long as it takes.
  virtual int next(int timeout_ms) = 0;
  // A reply of the terminal (to a query the source sent) that the keyboard found among the
  // bytes and took out of the typed input; ignored by a source that asked nothing.
  virtual void reply(std::string_view /*bytes*/) {}
};

}  // namespace platform
