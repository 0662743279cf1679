// The line being typed at a prompt, with a cursor inside it: the editing operations of the
// terminal's line input, on a table of fixed size.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

class LineEditor {
 public:
  static constexpr std::size_t kCapacity = 255;  // characters a line holds

  std::u32string_view text() const { return {chars_.data(), length_}; }
  std::size_t cursor() const { return cursor_; }
  bool at_end() const { return cursor_ == length_; }

  // Each returns whether the line or the cursor changed.
  bool insert(char32_t c);  // at the cursor; false when the line is full
  bool left();
  bool right();
  bool home();
  bool end();
  bool delete_at_cursor();    // the character under the cursor
  bool delete_before();       // the character before the cursor
  bool delete_to_start();     // everything before the cursor
  bool delete_word_before();  // blanks before the cursor, then the word before them

  // The whole line replaced (cut to kCapacity), the cursor at its end.
  void assign(std::u32string_view text);

 private:
  // Takes out the characters from `begin` up to the cursor and puts the cursor at `begin`.
  bool erase_back_to(std::size_t begin);

  std::array<char32_t, kCapacity> chars_{};
  std::size_t length_ = 0;
  std::size_t cursor_ = 0;
};

}  // namespace platform
