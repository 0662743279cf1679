// The bytes of a data file held in memory, for the tests and the fuzz target of the reader.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "scatterview/data_reader.h"

namespace scatterview {

class MemoryInput : public ByteInput {
 public:
  explicit MemoryInput(std::string_view bytes) : bytes_(bytes) {}
  long read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size());
    std::copy_n(bytes_.data(), count, buffer);
    bytes_.remove_prefix(count);
    return static_cast<long>(count);
  }

 private:
  std::string_view bytes_;
};

}  // namespace scatterview
