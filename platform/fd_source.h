// Bytes from a file descriptor (standard input in the stream front end), read in blocks.
#pragma once

#include <array>

#include "platform/byte_source.h"

namespace platform {

class FdSource : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  int next(int timeout_ms) override;

 private:
  int fd_;
  bool ended_ = false;
  std::array<unsigned char, 4096> buffer_{};
  int size_ = 0;
  int pos_ = 0;
};

}  // namespace platform
