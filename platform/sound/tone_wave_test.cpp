#include "platform/sound/tone_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

// The whole wave, generated in pieces of an odd size so that a piece boundary falls inside a
// half-period.
std::vector<std::int16_t> generate(float hertz, float ticks, int rate) {
  SquareWave wave(hertz, ticks, rate);
  std::vector<std::int16_t> samples;
  std::int16_t piece[97];
  while (std::size_t n = wave.fill(piece)) samples.insert(samples.end(), piece, piece + n);
  EXPECT_TRUE(wave.done());
  EXPECT_EQ(samples.size(), wave.total());
  return samples;
}

int sign_changes(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    changes += (samples[i] < 0) != (samples[i - 1] < 0);
  return changes;
}

struct Cue {
  float hertz;
  float ticks;
};

// Every tone the programs sound, at the two common device rates.
class ToneWaveOfCue : public testing::TestWithParam<std::tuple<Cue, int>> {};

// "250Hz_0_7ticks_at_48000"
std::string cue_name(const testing::TestParamInfo<ToneWaveOfCue::ParamType>& info) {
  const Cue cue = std::get<0>(info.param);
  std::string ticks = std::to_string(cue.ticks);
  ticks.erase(ticks.find_last_not_of("0.") + 1);
  std::replace(ticks.begin(), ticks.end(), '.', '_');
  return std::to_string(static_cast<int>(cue.hertz)) + "Hz_" + ticks + "ticks_at_" +
         std::to_string(std::get<1>(info.param));
}

TEST_P(ToneWaveOfCue, FrequencyFromZeroCrossingsAndDurationFromSampleCount) {
  const auto [cue, rate] = GetParam();
  const std::vector<std::int16_t> samples = generate(cue.hertz, cue.ticks, rate);

  const double seconds = cue.ticks / kTicksPerSecond;
  EXPECT_NEAR(static_cast<double>(samples.size()) / rate, seconds, 0.5 / rate);

  // A square wave changes sign twice per period; a partial period at the end may add one.
  const double expected_changes = 2 * cue.hertz * samples.size() / rate;
  EXPECT_NEAR(sign_changes(samples), expected_changes, 1.0);
  const double measured_hertz = sign_changes(samples) / (2 * seconds);
  EXPECT_NEAR(measured_hertz, cue.hertz, 1 / seconds);

  for (std::int16_t s : samples) ASSERT_EQ(std::abs(s), kToneAmplitude);
  EXPECT_GT(samples.front(), 0);
}

INSTANTIATE_TEST_SUITE_P(ProgramCues, ToneWaveOfCue,
                         testing::Combine(testing::Values(Cue{250, 0.7f}, Cue{250, 5}, Cue{250, 6},
                                                          Cue{350, 5}, Cue{350, 7}),
                                          testing::Values(48000, 44100)),
                         cue_name);

TEST(ToneWave, HalfPeriodsStayEvenOverALongTone) {
  // 250 Hz at 48000 samples per second: exactly 96 samples per half-period, for the whole tone.
  const std::vector<std::int16_t> samples = generate(250, 91, 48000);
  ASSERT_EQ(samples.size(), 240000u);
  for (std::size_t i = 0; i < samples.size(); ++i)
    ASSERT_EQ(samples[i] > 0, (i / 96) % 2 == 0) << "sample " << i;
}

TEST(ToneWave, DegenerateTones) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // No duration: no samples.
  for (float ticks : {0.0f, -3.0f, nan}) EXPECT_EQ(SquareWave(250, ticks, 48000).total(), 0u);
  // No usable frequency: silence for the duration.
  for (float hertz : {0.0f, -250.0f, nan, inf}) {
    const std::vector<std::int16_t> samples = generate(hertz, 1, 18200);
    ASSERT_EQ(samples.size(), 1000u);
    for (std::int16_t s : samples) ASSERT_EQ(s, 0);
  }
}

}  // namespace
}  // namespace platform
