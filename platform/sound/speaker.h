// The speaker: short tones given as a frequency in Hz and a duration in clock ticks of
// 1/18.2 s.
#pragma once

#include "platform/screen/front_end.h"

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(float hertz, float ticks) = 0;
  // Starts readying what the first tone needs (a sound device), so that the tone does not
  // wait for it then. Called once a prompt is shown; cheap when called again.
  virtual void prepare() {}
};

// Plays nothing.
class SilentSpeaker : public Speaker {
 public:
  void tone(float, float) override {}
};

// Rings the front end's bell for every tone.
class BellSpeaker : public Speaker {
 public:
  explicit BellSpeaker(FrontEnd& front) : front_(front) {}
  void tone(float, float) override { front_.bell(); }

 private:
  FrontEnd& front_;
};

}  // namespace platform
