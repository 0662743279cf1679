#include "scatterview/data_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/memory_input.h"

namespace scatterview {
namespace {

struct Read {
  ReadOutcome outcome;
  PlotPointTable points{};
};

Read read(std::string_view bytes) {
  MemoryInput input(bytes);
  Read result{ReadOutcome::kOk};
  result.outcome = read_points(input, result.points);
  return result;
}

// The numbers first to last, joined: `per_line` numbers on each line, separated by `between`,
// each line ended by `line_end`.
std::string join(const std::vector<std::string>& numbers, int per_line, std::string_view between,
                 std::string_view line_end) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    text += numbers[i];
    text += (i + 1) % per_line == 0 ? line_end : between;
  }
  return text;
}

// x1, y1, ..., x100, y100 with entry i = (i, 2i).
std::vector<std::string> pairs_i_2i() {
  std::vector<std::string> numbers;
  for (int i = 1; i <= 100; ++i) {
    numbers.push_back(std::to_string(i));
    numbers.push_back(std::to_string(2 * i));
  }
  return numbers;
}

std::vector<std::string> counting(int count) {
  std::vector<std::string> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

void expect_pairs_i_2i(const Read& r) {
  ASSERT_EQ(r.outcome, ReadOutcome::kOk);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_EQ(r.points[i].x, i) << "entry " << i;
    EXPECT_EQ(r.points[i].y, 2 * i) << "entry " << i;
  }
  for (int i : {0, 101, 102}) {
    EXPECT_EQ(r.points[i].x, 0);
    EXPECT_EQ(r.points[i].y, 0);
  }
}

TEST(ReadPoints, EveryLayoutOfTheSameNumbersGivesTheSamePoints) {
  const auto n = pairs_i_2i();
  std::string no_final_line_end = join(n, 2, ",", "\r\n");
  no_final_line_end.resize(no_final_line_end.size() - 2);
  const std::vector<std::string> extra = {"999", "abc", ",", "1e39"};
  std::vector<std::string> more = n;
  more.insert(more.end(), extra.begin(), extra.end());

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"lines of x,y with CR LF", join(n, 2, ",", "\r\n")},
      {"lines of x,y with LF", join(n, 2, ",", "\n")},
      {"lines of x,y with CR", join(n, 2, ",", "\r")},
      {"lines of x blank y", join(n, 2, " ", "\r\n")},
      {"ten per line with blanks", join(n, 10, " ", "\r\n")},
      {"one per line", join(n, 1, "", "\n")},
      {"tab separated", join(n, 2, "\t", "\n")},
      {"blanks around the separators", "  " + join(n, 2, " ,  ", " \t \r\n")},
      {"no final line end", no_final_line_end},
      {"everything after the 200th number ignored", join(more, 2, ",", "\r\n")},
      // The first CR stands at the last place of the first 4096-byte block.
      {"a CR LF across two read blocks", std::string(4092, ' ') + join(n, 2, ",", "\r\n")},
      {"Ctrl-Z ends the file", join(n, 2, ",", "\r\n") + "\x1a" + "1e39,,abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_pairs_i_2i(read(c.bytes));
  }
}

// The 100 lines "i,2i" with an empty line after line 10: every later value moves one place.
TEST(ReadPoints, AnEmptyLineReadsAsZeroAndShiftsTheRest) {
  for (std::string_view line_end : {"\r\n", "\n"}) {
    SCOPED_TRACE(line_end.size() == 2 ? "CR LF" : "LF");
    std::string bytes;
    for (int i = 1; i <= 100; ++i) {
      bytes += std::to_string(i) + "," + std::to_string(2 * i) + std::string(line_end);
      if (i == 10) bytes += line_end;
    }
    const Read r = read(bytes);
    ASSERT_EQ(r.outcome, ReadOutcome::kOk);
    EXPECT_EQ(r.points[10].x, 10);
    EXPECT_EQ(r.points[10].y, 20);
    EXPECT_EQ(r.points[11].x, 0);
    EXPECT_EQ(r.points[11].y, 11);
    for (int k = 12; k <= 100; ++k) {
      EXPECT_EQ(r.points[k].x, 2 * (k - 1)) << "entry " << k;
      EXPECT_EQ(r.points[k].y, k) << "entry " << k;
    }
  }
}

TEST(ReadPoints, TrailingAndDoubledCommasAndBlankLinesAddZeros) {
  const std::string rest = join(counting(196), 2, ",", "\n");
  const struct {
    const char* name;
    std::string head;  // four numbers' worth, read as 7, 0, 0, 8 (or 7, 0, 8, 0)
    float expected[4];
  } cases[] = {
      {"comma at a line end", "7,\r\n,8\r\n", {7, 0, 0, 8}},
      {"two commas in a row", "7,,,8\r\n", {7, 0, 0, 8}},
      {"blanks between commas", "7 , , 8 ,\n", {7, 0, 8, 0}},
      {"line of blanks", "7\n   \n8,\n", {7, 0, 8, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.head + rest);
    ASSERT_EQ(r.outcome, ReadOutcome::kOk);
    EXPECT_EQ(r.points[1].x, c.expected[0]);
    EXPECT_EQ(r.points[1].y, c.expected[1]);
    EXPECT_EQ(r.points[2].x, c.expected[2]);
    EXPECT_EQ(r.points[2].y, c.expected[3]);
    EXPECT_EQ(r.points[3].x, 1);
    EXPECT_EQ(r.points[100].y, 196);
  }
}

// Each item stands first in a file, followed by 199 ones, so a wrong end of the item also
// shows in the next value.
TEST(ReadPoints, AnItemReadsAsItsLeadingNumericPart) {
  const std::string ones = join(std::vector<std::string>(199, "1"), 1, "", "\r\n");
  // The midpoint between 1 and the next float: a tie, which goes to the even 1.
  const std::string midpoint = "1.000000059604644775390625";
  const struct {
    std::string item;
    float value;
  } cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"1.5D2", 150},
      {"1.5d+2", 150},
      {"2.5E-3", 2.5E-3f},
      {"-.5", -0.5f},
      {"+3.", 3},
      {"1e", 1},
      {"1e+x", 1},
      {"1.2.3", 1.2f},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"1e-50", 0},
      {"3.4028234E+38", 3.4028234E+38f},
      {std::string("4\0"
                   "2",
                   3),
       4},
      {"\"5\"", 0},
      // Items of any length count whole.
      {std::string(300, '0') + "5", 5},
      {std::string(254, '0') + "57", 57},
      {std::string(252, '0') + "1.5" + std::string(1000, '9'), 1.6f},
      {"0." + std::string(299, '0') + "1e300", 1},
      {"1e" + std::string(300, '0') + "5", 1e5f},
      {std::string(1, '-').append(400, '1') + "e-399", -1.11111111111111111f},
      {midpoint, 1},
      {midpoint + std::string(300, '0') + "1", 1.00000012f},
      {midpoint + std::string(300, '0') + "x1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.substr(0, 20));
    const Read r = read(c.item + "\r\n" + ones);
    ASSERT_EQ(r.outcome, ReadOutcome::kOk);
    EXPECT_EQ(r.points[1].x, c.value);
    EXPECT_EQ(r.points[1].y, 1);
    EXPECT_EQ(r.points[100].y, 1);
  }
}

// The bytes of a text, one at a time.
class TrickleInput : public MemoryInput {
 public:
  using MemoryInput::MemoryInput;
  long read(char* buffer, std::size_t) override { return MemoryInput::read(buffer, 1); }
};

// A UTF-8 byte-order mark at the start of a file is passed over, however the bytes come; a
// part of one, or one later in the file, is text that is no number.
TEST(ReadPoints, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string file = join(pairs_i_2i(), 2, ",", "\r\n");
  const std::string bom = "\xEF\xBB\xBF";
  const std::string marked = bom + file;
  expect_pairs_i_2i(read(marked));
  TrickleInput trickle(marked);
  Read r{ReadOutcome::kOk};
  r.outcome = read_points(trickle, r.points);
  expect_pairs_i_2i(r);

  const std::string rest = join(counting(199), 1, "", "\n");
  for (const std::string& head : {std::string("\xEF\xBB"), "7" + bom, bom + bom + "7"}) {
    SCOPED_TRACE(head.size());
    const Read part = read(head + "," + rest);
    ASSERT_EQ(part.outcome, ReadOutcome::kOk);
    EXPECT_EQ(part.points[1].x, 7 * (head[0] == '7'));
    EXPECT_EQ(part.points[1].y, 1);
  }
}

// Bytes that never end: `byte` again and again; counts what was asked for.
class EndlessInput : public ByteInput {
 public:
  explicit EndlessInput(char byte) : byte_(byte) {}
  long read(char* buffer, std::size_t size) override {
    std::memset(buffer, byte_, size);
    handed_out += size;
    return static_cast<long>(size);
  }
  std::size_t handed_out = 0;

 private:
  char byte_;
};

// The bytes of a text, then a failing read.
class FailingInput : public MemoryInput {
 public:
  using MemoryInput::MemoryInput;
  long read(char* buffer, std::size_t size) override {
    const long got = MemoryInput::read(buffer, size);
    return got > 0 ? got : kFailed;
  }
};

TEST(ReadPoints, FailuresEndTheReading) {
  const std::string n199 = join(counting(199), 1, "", "\r\n");  // ends with its line end
  const std::string n199_comma = n199.substr(0, n199.size() - 2) + ",";
  const struct {
    const char* name;
    std::string bytes;
    ReadOutcome outcome;
  } cases[] = {
      {"empty file", "", ReadOutcome::kPastEnd},
      {"only line ends and blanks", " \r\n \t", ReadOutcome::kPastEnd},
      {"199 numbers and a line end", n199, ReadOutcome::kPastEnd},
      {"199 numbers and a comma", n199_comma, ReadOutcome::kPastEnd},
      {"199 numbers and blanks", n199 + "  ", ReadOutcome::kPastEnd},
      {"Ctrl-Z before the 200th number", n199 + "\x1a" + "200", ReadOutcome::kPastEnd},
      {"1e39", "1,2,1e39\r\n" + n199, ReadOutcome::kOverflow},
      {"-1E39 at the end", n199 + "-1E39", ReadOutcome::kOverflow},
      {"3.5E+38 rounds past the largest float", "3.5E+38," + n199, ReadOutcome::kOverflow},
      {"a long run of digits", std::string(60, '9') + "," + n199, ReadOutcome::kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.bytes).outcome, c.outcome);
  }

  FailingInput failing("1,2,3");
  PlotPointTable points{};
  EXPECT_EQ(read_points(failing, points), ReadOutcome::kReadFailure);
}

TEST(ReadPoints, AnEndlessInputIsReadOnlyUpToTheByteLimit) {
  for (char byte : {'\0', '7', 'x', ' '}) {
    SCOPED_TRACE(static_cast<int>(byte));
    EndlessInput endless(byte);
    PlotPointTable points{};
    const ReadOutcome outcome = read_points(endless, points);
    EXPECT_EQ(endless.handed_out, kMaxFileBytes);
    // One item that never ends, then the end where the second number should start (an
    // endless run of 7s is far beyond the float range).
    EXPECT_EQ(outcome, byte == '7' ? ReadOutcome::kOverflow : ReadOutcome::kPastEnd);
  }
}

}  // namespace
}  // namespace scatterview
