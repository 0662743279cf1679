#include "platform/alsa_device.h"

#include <alsa/asoundlib.h>

namespace platform {

namespace {

// Half a tenth of a second of buffer: short enough that a tone starts when asked for.
constexpr unsigned kLatencyMicroseconds = 50000;

// ALSA writes its errors to standard error unless told otherwise; here they are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaDevice::~AlsaDevice() {
  if (pcm_ != nullptr) snd_pcm_close(pcm_);
  // The configuration ALSA read on opening is cached for the process; let it go with us.
  snd_config_update_free_global();
}

bool AlsaDevice::open() {
  snd_lib_error_set_handler(&ignore_alsa_error);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so that a device held by another program fails at once rather
  // than holding up the first tone; writes block from then on.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  if (snd_pcm_nonblock(pcm, 0) < 0 ||
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                         kLatencyMicroseconds) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  pcm_ = pcm;
  return true;
}

bool AlsaDevice::write(std::span<const std::int16_t> samples) {
  while (!samples.empty()) {
    snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (n < 0) {
      // An underrun between tones, or an interrupted write: set the device up again.
      if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
      continue;
    }
    samples = samples.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

void AlsaDevice::drain() {
  snd_pcm_drain(pcm_);
  snd_pcm_prepare(pcm_);
}

}  // namespace platform
