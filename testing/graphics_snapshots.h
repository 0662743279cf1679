// The graphics screens a program shows for typed keys, without a terminal: the program runs
// on a console whose display keeps a copy of the Screen each time it is presented changed in
// mode 2, that is each time the program waits for a key with a new picture shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/program_run.h"
#include "platform/screen/front_end.h"
#include "platform/screen/screen.h"
#include "platform/sound/speaker.h"
#include "platform/screen/text.h"
#include "testing/script_source.h"

namespace console::testing {

class GraphicsSnapshots : public platform::FrontEnd {
 public:
  explicit GraphicsSnapshots(const platform::Screen& screen) : screen_(screen) {}
  void present() override {
    if (screen_.mode() == 2 && screen_.version() != last_) screens_.push_back(screen_);
    last_ = screen_.version();
  }
  const std::vector<platform::Screen>& screens() const { return screens_; }

 private:
  const platform::Screen& screen_;
  std::uint64_t last_ = 0;
  std::vector<platform::Screen> screens_;
};

// The graphics screens `program` shows while `keys` are typed, as a terminal sends them.
inline std::vector<platform::Screen> graphics_screens(
    const std::function<void(console::Console&)>& program, std::string keys) {
  platform::Screen screen;
  GraphicsSnapshots snapshots(screen);
  platform::ScriptSource source(std::move(keys));
  platform::SilentSpeaker speaker;
  console::ProgramRun run(screen, snapshots, source, true, speaker);
  run.run(program);
  return snapshots.screens();
}

// Row `row` of a screen as a terminal shows it with `picture` for the graphics cells that are
// not a printed character's glyph, UTF-8, trailing blanks dropped.
inline std::string shown_row(const platform::Screen& screen, int row,
                             platform::CellPicture picture) {
  std::string line;
  for (int col = 1; col <= platform::kCols; ++col) {
    platform::append_utf8(line, screen.shown_char(row, col, picture));
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace console::testing
