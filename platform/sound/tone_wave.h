// The square wave of a tone, as samples for a sound device. Pure: no device, no state beyond
// the position in the wave, so a tone can be generated piece by piece into a fixed buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A tone's duration is counted in clock ticks of 1/18.2 s.
inline constexpr double kTicksPerSecond = 18.2;

// The peak of the wave: a quarter of full scale, loud enough to hear, far from clipping.
inline constexpr std::int16_t kToneAmplitude = 8192;

// The number of samples that `ticks` clock ticks last at `rate` samples per second, rounded to
// the nearest sample; 0 for a duration that is not positive (or not a number).
std::size_t tone_sample_count(float ticks, int rate);

// A square wave of `hertz` lasting `ticks`, starting at the top of its first half-period.
// A frequency that is not positive, or not finite, gives silence of the same duration.
class SquareWave {
 public:
  SquareWave(float hertz, float ticks, int rate);

  // Writes the next samples into `out`, as many as fit and remain; returns how many.
  std::size_t fill(std::span<std::int16_t> out);

  std::size_t total() const { return total_; }
  bool done() const { return next_ == total_; }

 private:
  double cycles_per_sample_;
  std::size_t total_;
  std::size_t next_ = 0;
};

}  // namespace platform
