// Built without ALSA: there is never a device, so the speaker always uses its fallback.
#include "platform/sound/alsa_device.h"

namespace platform {

struct AlsaLibrary {};

AlsaDevice::AlsaDevice() = default;
AlsaDevice::~AlsaDevice() = default;
bool AlsaDevice::open() {
  return false;
}
bool AlsaDevice::write(std::span<const std::int16_t>) {
  return false;
}
void AlsaDevice::drain() {}

}  // namespace platform
