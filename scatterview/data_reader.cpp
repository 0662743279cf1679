#include "scatterview/data_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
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

  // At the start: passes over a UTF-8 byte-order mark (EF BB BF), also when the input gives it
  // a byte at a time.
  void skip_byte_order_mark() {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    while (size_ < kMark.size() && kMark.starts_with(std::string_view(buffer_.data(), size_)) &&
           append()) {
    }
    if (std::string_view(buffer_.data(), size_).starts_with(kMark)) pos_ = kMark.size();
  }

 private:
  void refill() {
    pos_ = 0;
    size_ = 0;
    append();
    if (size_ == 0) ended_ = true;
  }

  // Reads more bytes behind those in the buffer; false when none came: at the end, at a Ctrl-Z,
  // or when reading fails.
  bool append() {
    const std::size_t room = std::min(buffer_.size() - size_, kMaxFileBytes - consumed_);
    const long got = room == 0 ? 0 : input_.read(buffer_.data() + size_, room);
    if (got <= 0) {
      failed_ = got == ByteInput::kFailed;
      return false;
    }
    const std::size_t begin = size_;
    size_ += static_cast<std::size_t>(got);
    consumed_ += static_cast<std::size_t>(got);
    const auto ctrl_z = std::find(buffer_.begin() + begin, buffer_.begin() + size_, kCtrlZ);
    if (ctrl_z != buffer_.begin() + size_) {
      // Nothing from the Ctrl-Z on belongs to the file.
      size_ = static_cast<std::size_t>(ctrl_z - buffer_.begin());
      consumed_ = kMaxFileBytes;
    }
    return size_ > begin;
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

// The leading numeric part of an item, taken one character at a time however long the item:
// [sign] digits [. digits] [letter [sign] digits], with at least one mantissa digit. It keeps
// the first kKeptDigits significant digits and whether any digit after them is not 0, which
// fixes the nearest float as the whole decimal does: a float and every midpoint between two
// floats has far fewer significant digits.
class NumericPrefix {
 public:
  void take(char c) {
    switch (state_) {
      case State::kStart:
        state_ = State::kInteger;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          return;
        }
        take(c);
        return;
      case State::kInteger:
        if (is_digit(c)) return mantissa_digit(c, false);
        if (c == '.') {
          state_ = State::kFraction;
          return;
        }
        return after_mantissa(c);
      case State::kFraction:
        if (is_digit(c)) return mantissa_digit(c, true);
        return after_mantissa(c);
      case State::kExponentStart:
        if (c == '+' || c == '-') {
          exponent_negative_ = c == '-';
          state_ = State::kExponentSign;
          return;
        }
        [[fallthrough]];
      case State::kExponentSign:
      case State::kExponent:
        if (!is_digit(c)) {
          state_ = State::kDone;
          return;
        }
        state_ = State::kExponent;
        exponent_valid_ = true;
        if (exponent_ < kExponentCap) exponent_ = exponent_ * 10 + (c - '0');
        return;
      case State::kDone:
        return;
    }
  }

  // The value, converted like a typed number; 0 without a mantissa digit.
  ReadOutcome value(float& value) const {
    if (mantissa_digits_ == 0 || kept_ == 0) {
      value = 0.0f;
      return ReadOutcome::kOk;
    }
    // sign, the kept digits, a last 1 for the digits dropped that are not 0, e, the exponent.
    std::array<char, kKeptDigits + 32> text;
    std::size_t length = 0;
    if (negative_) text[length++] = '-';
    for (std::size_t i = 0; i < kept_; ++i) text[length++] = digits_[i];
    std::int64_t exponent = scale_;
    if (sticky_) {
      text[length++] = '1';
      --exponent;
    }
    if (exponent_valid_) exponent += exponent_negative_ ? -exponent_ : exponent_;
    text[length++] = 'e';
    const auto written = std::to_chars(text.data() + length, text.data() + text.size(), exponent);
    length = static_cast<std::size_t>(written.ptr - text.data());
    const console::TypedNumber typed =
        console::parse_typed_number(std::string_view(text.data(), length));
    if (typed.status == console::TypedNumber::kOverflow) return ReadOutcome::kOverflow;
    value = typed.status == console::TypedNumber::kOk ? typed.value : 0.0f;
    return ReadOutcome::kOk;
  }

 private:
  static constexpr std::size_t kKeptDigits = 200;
  static constexpr std::int64_t kExponentCap = 1'000'000'000;  // far beyond any float
  enum class State { kStart, kInteger, kFraction, kExponentStart, kExponentSign, kExponent, kDone };

  // value = digits_ x 10^scale_ (times the exponent's power of ten).
  void mantissa_digit(char c, bool fraction) {
    ++mantissa_digits_;
    if (kept_ == 0 && c == '0') {
      if (fraction) --scale_;
      return;
    }
    if (kept_ < kKeptDigits) {
      digits_[kept_++] = c;
      if (fraction) --scale_;
      return;
    }
    if (c != '0') sticky_ = true;
    if (!fraction) ++scale_;
  }

  void after_mantissa(char c) {
    if (mantissa_digits_ > 0 && is_exponent_letter(c)) {
      state_ = State::kExponentStart;
      return;
    }
    state_ = State::kDone;
  }

  State state_ = State::kStart;
  bool negative_ = false;
  std::array<char, kKeptDigits> digits_{};
  std::size_t kept_ = 0;
  std::int64_t mantissa_digits_ = 0;
  std::int64_t scale_ = 0;
  bool sticky_ = false;
  bool exponent_valid_ = false;  // a digit followed the letter (and its sign)
  bool exponent_negative_ = false;
  std::int64_t exponent_ = 0;
};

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

  NumericPrefix number;
  for (int c = in.peek(); !ends_item(c); c = in.peek()) {
    number.take(static_cast<char>(c));
    in.advance();
  }
  if (in.failed()) return ReadOutcome::kReadFailure;
  // Blanks after the item up to a comma or a line end belong to that separator.
  skip_blanks(in);
  take_separator(in);
  return number.value(value);
}

}  // namespace

ReadOutcome read_points(ByteInput& input, PlotPointTable& points) {
  ByteCursor in(input);
  in.skip_byte_order_mark();
  for (int i = 1; i <= kPointCount; ++i) {
    ReadOutcome outcome = read_number(in, points[i].x);
    if (outcome == ReadOutcome::kOk) outcome = read_number(in, points[i].y);
    if (outcome != ReadOutcome::kOk) return outcome;
  }
  return ReadOutcome::kOk;
}

}  // namespace scatterview
