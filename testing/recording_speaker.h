// A speaker that remembers every tone, so that tests can assert the cues in order.
#pragma once

#include <vector>

#include "platform/sound/speaker.h"

namespace platform {

class RecordingSpeaker : public Speaker {
 public:
  struct Tone {
    float hertz;
    float ticks;
    bool operator==(const Tone&) const = default;
  };
  void tone(float hertz, float ticks) override { tones.push_back({hertz, ticks}); }
  std::vector<Tone> tones;
};

}  // namespace platform
