// The typed line on the screen while it is edited in the terminal: after every key the row
// shows the line and the cursor stands where the next character goes, also where the line
// continues on the next row and where it has scrolled the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/program_run.h"
#include "platform/input/key_source.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "testing/recording_speaker.h"
#include "testing/typed_keys.h"

namespace console {
namespace {

using namespace typed_keys;

// What the screen showed when the keyboard asked for the next key.
struct Shown {
  std::vector<std::string> rows;  // the rows watched
  int row;
  int col;
};

// Gives the keys one after the other and notes the screen each time a new key is asked for.
class WatchingKeys : public platform::KeySource {
 public:
  WatchingKeys(std::vector<std::string> keys, const platform::Screen& screen, std::vector<int> rows)
      : keys_(std::move(keys)), screen_(screen), rows_(std::move(rows)) {}

  int next(int) override {
    if (key_ < keys_.size() && pos_ == keys_[key_].size()) {
      ++key_;
      pos_ = 0;
    }
    if (key_ >= keys_.size()) return kEnd;
    if (pos_ == 0) {
      Shown s{{}, screen_.row(), std::min(screen_.col(), platform::kCols)};
      for (int r : rows_) s.rows.push_back(screen_.row_text(r));
      shown.push_back(s);
    }
    return static_cast<unsigned char>(keys_[key_][pos_++]);
  }

  std::vector<Shown> shown;  // before key 0, 1, ...

 private:
  std::vector<std::string> keys_;
  const platform::Screen& screen_;
  std::vector<int> rows_;
  std::size_t key_ = 0;
  std::size_t pos_ = 0;
};

struct Step {
  std::string key;
  std::vector<std::string> rows;  // the watched rows after the key
  int row, col;                   // the cursor after the key
};

// Runs `prompt` at (row, col) and the keys of `steps`, then Enter, and checks the screen after
// each key; returns the line typed.
std::string type_and_watch(int row, int col, const std::string& prompt, std::vector<int> rows,
                           const std::vector<Step>& steps, std::vector<std::string> before = {}) {
  platform::Screen screen;
  platform::FrontEnd display;
  platform::RecordingSpeaker speaker;
  std::vector<std::string> keys = before;
  for (const Step& s : steps) keys.push_back(s.key);
  keys.push_back("\r");
  WatchingKeys source(keys, screen, rows);
  ProgramRun run(screen, display, source, true, speaker, true);
  std::string line;
  run.run([&](Console& c) {
    for (std::size_t i = 0; i < before.size(); ++i) {
      c.locate(10, 1);
      c.input_text("");
    }
    c.locate(row, col);
    line = c.input_text(prompt);
  });
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Shown& s = source.shown[before.size() + i + 1];
    EXPECT_EQ(s.rows, steps[i].rows) << "after key " << i << " of " << prompt.size();
    EXPECT_EQ(s.row, steps[i].row) << "after key " << i;
    EXPECT_EQ(s.col, steps[i].col) << "after key " << i;
  }
  return line;
}

TEST(LineEcho, EditingOnOneRow) {
  const std::vector<Step> steps = {
      {"12", {"Name? 12"}, 1, 9},
      {kLeft, {"Name? 12"}, 1, 8},
      {kLeft, {"Name? 12"}, 1, 7},
      {"9", {"Name? 912"}, 1, 8},
      {kEnd, {"Name? 912"}, 1, 10},
      {"\x01\x1b[3~", {"Name? 12"}, 1, 7},
      {"ab cd\x17", {"Name? ab 12"}, 1, 10},
      {"\x15", {"Name? 12"}, 1, 7},
      {"\x05\x7f", {"Name? 1"}, 1, 8},
  };
  EXPECT_EQ(type_and_watch(1, 1, "Name", {1}, steps), "1");
}

// A prompt that ends at column 72 leaves eight columns on its row.
TEST(LineEcho, EditingALineThatContinuesOnTheNextRow) {
  const std::string prompt(70, 'p');
  const std::string head = prompt + "? ";
  const std::vector<Step> steps = {
      {"abcdefghijkl", {head + "abcdefgh", "ijkl"}, 4, 5},
      {kHome, {head + "abcdefgh", "ijkl"}, 3, 73},
      {"X", {head + "Xabcdefg", "hijkl"}, 3, 74},
      {kEnd, {head + "Xabcdefg", "hijkl"}, 4, 6},
      {"\x01\x1b[3~\x1b[3~", {head + "bcdefghi", "jkl"}, 3, 73},
      // Rubbing out at the end leaves the cursor where the next character goes.
      {"\x05\x7f\x7f\x7f", {head + "bcdefghi", ""}, 4, 1},
      {"\x1b[D\x1b[D\x1b[Dx", {head + "bcdefxgh", "i"}, 3, 79},
      {"\x15", {head + "ghi", ""}, 3, 73},
  };
  EXPECT_EQ(type_and_watch(3, 1, prompt, {3, 4}, steps), "ghi");
}

// On row 24 the line's second row scrolls the screen up: the line's first part moves to row 23,
// and editing it afterwards writes there.
TEST(LineEcho, EditingALineThatScrolledTheScreen) {
  const std::string prompt(70, 'p');
  const std::string head = prompt + "? ";
  const std::vector<Step> steps = {
      {"abcdefgh", {"", head + "abcdefgh"}, 24, 80}, {"ij", {head + "abcdefgh", "ij"}, 24, 3},
      {kHome, {head + "abcdefgh", "ij"}, 23, 73},    {"X", {head + "Xabcdefg", "hij"}, 23, 74},
      {"\x15", {head + "abcdefgh", "ij"}, 23, 73},
  };
  EXPECT_EQ(type_and_watch(24, 1, prompt, {23, 24}, steps), "abcdefghij");
}

// A prompt on row 25 (the redraw question) whose line runs past column 80 goes on in row 24.
TEST(LineEcho, EditingALineFromRowTwentyFive) {
  const std::string head = std::string(39, ' ') + "Redrawing ? Type Y if yes ? ";
  const std::vector<Step> steps = {
      {std::string(13, 'a') + "bc", {"bc", head + std::string(13, 'a')}, 24, 3},
      {kHome, {"bc", head + std::string(13, 'a')}, 25, 68},
      {"X", {"abc", head + "X" + std::string(12, 'a')}, 25, 69},
      {kEnd + std::string("\x7f\x7f\x7f"), {"", head + "X" + std::string(12, 'a')}, 24, 1},
  };
  EXPECT_EQ(type_and_watch(25, 40, "Redrawing ? Type Y if yes ", {24, 25}, steps),
            std::string(1, 'X').append(12, 'a'));
}

// Up brings back a longer answer, Down the shorter line being typed, with the rest blanked.
TEST(LineEcho, RecalledLines) {
  const std::vector<Step> steps = {
      {"9", {"K? 9"}, 1, 5},
      {kUp, {"K? 123456"}, 1, 10},
      {kDown, {"K? 9"}, 1, 5},
      {kUp + std::string(kLeft) + "0", {"K? 1234506"}, 1, 10},
  };
  EXPECT_EQ(type_and_watch(1, 1, "K", {1}, steps, {"123456\r"}), "1234506");
}

}  // namespace
}  // namespace console
