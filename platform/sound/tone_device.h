// A sound device as the tone player needs it: opened once, fed 16-bit mono samples.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

class ToneDevice {
 public:
  virtual ~ToneDevice() = default;
  // Opens the device; false when there is none to be had. Called at most once, and says
  // nothing on failure.
  virtual bool open() = 0;
  // Samples per second, once opened.
  virtual int rate() const = 0;
  // Plays the samples after those written before, waiting while the device's buffer is full;
  // false when the device has failed for good.
  virtual bool write(std::span<const std::int16_t> samples) = 0;
  // Waits until everything written has been heard; the next write starts afresh.
  virtual void drain() = 0;
};

}  // namespace platform
