#include "platform/sound/tone_wave.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::size_t tone_sample_count(float ticks, int rate) {
  const double samples = static_cast<double>(ticks) * rate / kTicksPerSecond;
  if (!(samples > 0) || rate <= 0) return 0;
  // Far beyond any tone a program asks for, but keeps the conversion defined.
  constexpr double kLongest = 1e12;
  return static_cast<std::size_t>(std::llround(std::min(samples, kLongest)));
}

SquareWave::SquareWave(float hertz, float ticks, int rate)
    : cycles_per_sample_(
          std::isfinite(hertz) && hertz > 0 && rate > 0 ? static_cast<double>(hertz) / rate : 0),
      total_(tone_sample_count(ticks, rate)) {}

std::size_t SquareWave::fill(std::span<std::int16_t> out) {
  const std::size_t count = std::min(out.size(), total_ - next_);
  for (std::size_t i = 0; i < count; ++i, ++next_) {
    if (cycles_per_sample_ == 0) {
      out[i] = 0;
      continue;
    }
    // The phase is taken from the sample's index, not accumulated, so it never drifts and a
    // tone generated in pieces is the same as one generated at once.
    const double phase = std::fmod(static_cast<double>(next_) * cycles_per_sample_, 1.0);
    out[i] = phase < 0.5 ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
  }
  return count;
}

}  // namespace platform
