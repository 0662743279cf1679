/*
 * Edits one line in a fixed array, where each operation keeps cursor_ <= length_ <= kCapacity. The
 * three backward deletions only choose where to begin and leave the work to erase_back_to. An
 * operation that can do nothing returns false and leaves the state alone.
 */
#include "platform/input/line_editor.h"

#include <algorithm>

namespace platform {

namespace {

bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t';
}

}  // namespace

bool LineEditor::insert(char32_t c) {
  if (length_ >= kCapacity) return false;
  // The tail moves right over itself, so it is copied from its end; a forward copy would overwrite
  // characters not yet moved.
  std::copy_backward(chars_.begin() + cursor_, chars_.begin() + length_,
                     chars_.begin() + length_ + 1);
  chars_[cursor_++] = c;
  ++length_;
  return true;
}

bool LineEditor::left() {
  if (cursor_ == 0) return false;
  --cursor_;
  return true;
}

bool LineEditor::right() {
  if (cursor_ == length_) return false;
  ++cursor_;
  return true;
}

bool LineEditor::home() {
  if (cursor_ == 0) return false;
  cursor_ = 0;
  return true;
}

bool LineEditor::end() {
  if (cursor_ == length_) return false;
  cursor_ = length_;
  return true;
}

bool LineEditor::delete_at_cursor() {
  if (cursor_ == length_) return false;
  std::copy(chars_.begin() + cursor_ + 1, chars_.begin() + length_, chars_.begin() + cursor_);
  --length_;
  return true;
}

bool LineEditor::delete_before() {
  // The test comes first because cursor_ is unsigned and 0 - 1 would wrap.
  return cursor_ > 0 && erase_back_to(cursor_ - 1);
}

bool LineEditor::delete_to_start() {
  return erase_back_to(0);
}

bool LineEditor::delete_word_before() {
  // With "ab cd  " and the cursor at 7, the blanks take begin to 5 and the word to 3.
  std::size_t begin = cursor_;
  while (begin > 0 && is_blank(chars_[begin - 1])) --begin;
  while (begin > 0 && !is_blank(chars_[begin - 1])) --begin;
  return erase_back_to(begin);
}

bool LineEditor::erase_back_to(std::size_t begin) {
  if (begin == cursor_) return false;
  std::copy(chars_.begin() + cursor_, chars_.begin() + length_, chars_.begin() + begin);
  // This needs the old cursor_, so the cursor is set last.
  length_ -= cursor_ - begin;
  cursor_ = begin;
  return true;
}

void LineEditor::assign(std::u32string_view text) {
  length_ = std::min(text.size(), kCapacity);
  std::copy_n(text.begin(), length_, chars_.begin());
  cursor_ = length_;
}

}  // namespace platform
