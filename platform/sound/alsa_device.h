// Real tones through ALSA's default playback device (with PulseAudio or PipeWire, through
// their ALSA plug-in). The library is loaded with the first tone; where it is missing, or the
// toolkit was built without its headers, the device is never there and every tone goes to the
// fallback Speaker.
#pragma once

#include <memory>

#include "platform/sound/speaker.h"
#include "platform/sound/tone_device.h"
#include "platform/sound/tone_player.h"

struct _snd_pcm;  // ALSA's handle, kept out of this header

namespace platform {

struct AlsaLibrary;  // the library's calls, loaded with the first tone

// The default playback device, 16-bit mono at 48000 samples per second. ALSA's own error
// messages are silenced: a missing device is an ordinary case here, not an error to report.
class AlsaDevice final : public ToneDevice {
 public:
  AlsaDevice();
  ~AlsaDevice() override;
  AlsaDevice(const AlsaDevice&) = delete;
  AlsaDevice& operator=(const AlsaDevice&) = delete;

  bool open() override;
  int rate() const override { return kRate; }
  bool write(std::span<const std::int16_t> samples) override;
  void drain() override;

 private:
  static constexpr int kRate = 48000;
  std::unique_ptr<AlsaLibrary> alsa_;
  _snd_pcm* pcm_ = nullptr;
};

// The Speaker of the terminal front end: real tones, or the fallback when no device opens.
class AlsaSpeaker final : public Speaker {
 public:
  explicit AlsaSpeaker(Speaker& fallback) : player_(device_, fallback) {}
  void tone(float hertz, float ticks) override { player_.tone(hertz, ticks); }
  void prepare() override { player_.prepare(); }

 private:
  AlsaDevice device_;  // outlives the player, which stops its worker first
  TonePlayer player_;
};

}  // namespace platform
