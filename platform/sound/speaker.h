// The speaker: short tones given as a frequency in Hz and a duration in clock ticks of
// 1/18.2 s.
#pragma once

#include "platform/screen/front_end.h"

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(float hertz, float ticks) = 0;
};

// Plays nothing.
class SilentSpeaker : public Speaker {
 public:
  void tone(float, float) override {}
};

// Rings the display's bell for every tone.
class BellSpeaker : public Speaker {
 public:
  explicit BellSpeaker(Display& display) : display_(display) {}
  void tone(float, float) override { display_.bell(); }

 private:
  Display& display_;
};

}  // namespace platform
