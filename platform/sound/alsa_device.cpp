// The ALSA device, with the library loaded only when the first tone is played: most runs never
// play one before their first prompt, and many never open a device at all, so the library's
// megabyte is not loaded and relocated at start-up.
#include "platform/sound/alsa_device.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

namespace platform {

namespace {

// Half a tenth of a second of buffer: short enough that a tone starts when asked for.
constexpr unsigned kLatencyMicroseconds = 50000;

// ALSA writes its errors to standard error unless told otherwise; here they are dropped.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// The calls made into the library, looked up when it is loaded.
struct AlsaLibrary {
  decltype(&snd_lib_error_set_handler) error_set_handler;
  decltype(&snd_pcm_open) open;
  decltype(&snd_pcm_nonblock) nonblock;
  decltype(&snd_pcm_set_params) set_params;
  decltype(&snd_pcm_writei) writei;
  decltype(&snd_pcm_recover) recover;
  decltype(&snd_pcm_drain) drain;
  decltype(&snd_pcm_prepare) prepare;
  decltype(&snd_pcm_close) close;
  decltype(&snd_config_update_free_global) config_free;

  // Loads the library; false, saying nothing, when it is not there or lacks a call. It stays
  // loaded for the rest of the run, as a linked library would: its plug-ins may outlive it.
  bool load() {
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    const auto find = [handle](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
      return fn != nullptr;
    };
    return find(error_set_handler, "snd_lib_error_set_handler") && find(open, "snd_pcm_open") &&
           find(nonblock, "snd_pcm_nonblock") && find(set_params, "snd_pcm_set_params") &&
           find(writei, "snd_pcm_writei") && find(recover, "snd_pcm_recover") &&
           find(drain, "snd_pcm_drain") && find(prepare, "snd_pcm_prepare") &&
           find(close, "snd_pcm_close") && find(config_free, "snd_config_update_free_global");
  }
};

AlsaDevice::AlsaDevice() = default;

AlsaDevice::~AlsaDevice() {
  if (alsa_ == nullptr) return;
  if (pcm_ != nullptr) alsa_->close(pcm_);
  // The configuration ALSA read on opening is cached for the process; let it go with us.
  alsa_->config_free();
}

bool AlsaDevice::open() {
  auto alsa = std::make_unique<AlsaLibrary>();
  if (!alsa->load()) return false;
  alsa_ = std::move(alsa);
  alsa_->error_set_handler(&ignore_alsa_error);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so that a device held by another program fails at once rather
  // than holding up the first tone; writes block from then on.
  if (alsa_->open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  if (alsa_->nonblock(pcm, 0) < 0 ||
      alsa_->set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                        kLatencyMicroseconds) < 0) {
    alsa_->close(pcm);
    return false;
  }
  pcm_ = pcm;
  return true;
}

bool AlsaDevice::write(std::span<const std::int16_t> samples) {
  while (!samples.empty()) {
    snd_pcm_sframes_t n = alsa_->writei(pcm_, samples.data(), samples.size());
    if (n < 0) {
      // An underrun between tones, or an interrupted write: set the device up again.
      if (alsa_->recover(pcm_, static_cast<int>(n), 1) < 0) return false;
      continue;
    }
    samples = samples.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

void AlsaDevice::drain() {
  alsa_->drain(pcm_);
  alsa_->prepare(pcm_);
}

}  // namespace platform
