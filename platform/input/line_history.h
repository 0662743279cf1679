// The answers typed earlier in a run, newest first, for Up and Down at a prompt: a ring of
// fixed size, filled once per answer and never allocating.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/input/line_editor.h"

namespace platform {

class LineHistory {
 public:
  static constexpr std::size_t kEntries = 64;  // the oldest answer goes when a newer one comes

  // Keeps a typed answer; an empty one, or one the same as the newest, is not kept again.
  void add(std::u32string_view line);
  std::size_t size() const { return count_; }
  // The answer typed `back` answers ago: 0 is the newest; back < size().
  std::u32string_view entry(std::size_t back) const;

 private:
  struct Entry {
    std::array<char32_t, LineEditor::kCapacity> chars{};
    std::size_t length = 0;
  };
  std::array<Entry, kEntries> entries_{};
  std::size_t newest_ = 0;  // the slot of the newest answer
  std::size_t count_ = 0;
};

}  // namespace platform
