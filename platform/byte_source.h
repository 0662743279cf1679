// Where key bytes come from: the terminal, standard input, or a test's script.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class ByteSource {
 public:
  static constexpr int kTimeout = -1;  // no byte arrived within the wait
  static constexpr int kEnd = -2;      // the input has ended

  virtual ~ByteSource() = default;
  // The next byte (0-255), kTimeout or kEnd. timeout_ms < 0 waits as long as it takes.
  virtual int next(int timeout_ms) = 0;
};

// Bytes from a string, then the end; never times out while bytes remain.
class ScriptSource : public ByteSource {
 public:
  explicit ScriptSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int next(int) override {
    if (pos_ >= bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[pos_++]);
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

}  // namespace platform
