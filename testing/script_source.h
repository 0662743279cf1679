// Key bytes from a test's script: the bytes of a string, then the end of input.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/input/key_source.h"

namespace platform {

// Never times out while bytes remain.
class ScriptSource : public KeySource {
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
