#include "scatterview/data_reader.h"

#include <algorithm>
#include <string_view>

#include "console/typed_input.h"

namespace scatterview {

namespace {

constexpr char kCtrlZ = 26;

// The bytes of the input one at a time, through a block buffer. The end comes at the real end
// of the input, at a Ctrl-Z, after kMaxFileBytes bytes, or when reading fails.
class ByteCursor {
 public:
  static constexpr int kEnd = -1;

  explicit ByteCursor(ByteInput& input) : input_(input) {}

  // The current byte (0-255) or kEnd.
  int peek() {
    if (pos_ == size_ && !ended_) refill();
    if (ended_) return kEnd;
    return static_cast<unsigned char>(buffer_[pos_]);
  }
  void advance() { ++pos_; }
  bool failed() const { return failed_; }

 private:
  void refill() {
    const std::size_t room = std::min(buffer_.size(), kMaxFileBytes - consumed_);
    const long got = room == 0 ? 0 : input_.read(buffer_.data(), room);
    if (got <= 0) {
      ended_ = true;
      failed_ = got == ByteInput::kFailed;
      return;
    }
    pos_ = 0;
    size_ = static_cast<std::size_t>(got);
    consumed_ += size_;
    const auto ctrl_z = std::find(buffer_.begin(), buffer_.begin() + size_, kCtrlZ);
    if (ctrl_z != buffer_.begin() + size_) {
      // Nothing from the Ctrl-Z on belongs to the file.
      size_ = static_cast<std::size_t>(ctrl_z - buffer_.begin());
      consumed_ = kMaxFileBytes;
      if (size_ == 0) ended_ = true;
    }
  }

  ByteInput& input_;
  std::array<char, 4096> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  std::size_t consumed_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

bool is_blank(int c) {
  return c == ' ' || c == '\t';
}
bool is_line_end(int c) {
  return c == '\r' || c == '\n';
}
bool ends_item(int c) {
  return c == ByteCursor::kEnd || c == ',' || is_blank(c) || is_line_end(c);
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

void skip_blanks(ByteCursor& in) {
  while (is_blank(in.peek())) in.advance();
}

// Takes a comma or a line end (CR LF as one) if one stands at the cursor.
void take_separator(ByteCursor& in) {
  const int c = in.peek();
  if (c == ',' || c == '\n') {
    in.advance();
  } else if (c == '\r') {
    in.advance();
    if (in.peek() == '\n') in.advance();
  }
}

// The length of the longest start of `item` that is a number: [sign] digits [. digits]
// [letter [sign] digits], with at least one mantissa digit; 0 when there is none.
std::size_t numeric_prefix_length(std::string_view item) {
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < item.size() && is_digit(item[i]); ++i) ++digits;
  if (i < item.size() && item[i] == '.') {
    ++i;
    for (; i < item.size() && is_digit(item[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  const std::size_t mantissa_end = i;
  if (i < item.size() && is_exponent_letter(item[i])) {
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    const std::size_t exponent_begin = i;
    while (i < item.size() && is_digit(item[i])) ++i;
    if (i == exponent_begin) return mantissa_end;
  }
  return i;
}

// The value of an item's leading numeric part, converted like a typed number.
ReadOutcome convert_item(std::string_view item, float& value) {
  const console::TypedNumber typed =
      console::parse_typed_number(item.substr(0, numeric_prefix_length(item)));
  if (typed.status == console::TypedNumber::kOverflow) return ReadOutcome::kOverflow;
  value = typed.status == console::TypedNumber::kOk ? typed.value : 0.0f;
  return ReadOutcome::kOk;
}

// Reads the next number of the sequence into `value`.
ReadOutcome read_number(ByteCursor& in, float& value) {
  skip_blanks(in);
  const int first = in.peek();
  if (first == ByteCursor::kEnd) {
    return in.failed() ? ReadOutcome::kReadFailure : ReadOutcome::kPastEnd;
  }
  if (first == ',' || is_line_end(first)) {
    take_separator(in);
    value = 0.0f;
    return ReadOutcome::kOk;
  }

  std::array<char, kMaxItemLength> item;
  std::size_t length = 0;
  for (int c = in.peek(); !ends_item(c); c = in.peek()) {
    if (length < item.size()) item[length++] = static_cast<char>(c);
    in.advance();
  }
  if (in.failed()) return ReadOutcome::kReadFailure;
  // Blanks after the item up to a comma or a line end belong to that separator.
  skip_blanks(in);
  take_separator(in);
  return convert_item(std::string_view(item.data(), length), value);
}

}  // namespace

ReadOutcome read_points(ByteInput& input, PlotPointTable& points) {
  ByteCursor in(input);
  for (int i = 1; i <= kPointCount; ++i) {
    ReadOutcome outcome = read_number(in, points[i].x);
    if (outcome == ReadOutcome::kOk) outcome = read_number(in, points[i].y);
    if (outcome != ReadOutcome::kOk) return outcome;
  }
  return ReadOutcome::kOk;
}

}  // namespace scatterview
