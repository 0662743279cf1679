/*
 * Keeps recent answers in a ring by stepping newest_ before each write and counting back from it
 * to read.
 */
#include "platform/input/line_history.h"

#include <algorithm>

namespace platform {

void LineHistory::add(std::u32string_view line) {
  if (line.empty() || (count_ > 0 && entry(0) == line)) return;
  newest_ = (newest_ + 1) % kEntries;
  Entry& e = entries_[newest_];
  e.length = std::min(line.size(), e.chars.size());
  std::copy_n(line.begin(), e.length, e.chars.begin());
  count_ = std::min(count_ + 1, kEntries);
}

std::u32string_view LineHistory::entry(std::size_t back) const {
  // With newest_ 2, back 3 gives (2 + 64 - 3) % 64 = 63; adding kEntries keeps the unsigned
  // difference from wrapping.
  const Entry& e = entries_[(newest_ + kEntries - back % kEntries) % kEntries];
  return {e.chars.data(), e.length};
}

}  // namespace platform
