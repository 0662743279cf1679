#include "platform/sound/alsa_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/recording_speaker.h"

namespace platform {
namespace {

// The default device as ALSA's file plug-in: what is played lands in a raw file, as a sound
// card would get it.
TEST(AlsaSpeaker, PlaysSquareWavesOnTheDefaultDevice) {
  const std::string conf = testing::TempDir() + "alsa_to_file.conf";
  const std::string raw = testing::TempDir() + "alsa_to_file.raw";
  std::remove(raw.c_str());
  std::ofstream(conf) << "pcm.!default { type file slave.pcm { type null } file \"" << raw
                      << "\" format raw }\n";
  setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
  RecordingSpeaker fallback;
  {
    AlsaSpeaker speaker(fallback);
    speaker.tone(250, 5);
    speaker.tone(350, 7);
  }
  unsetenv("ALSA_CONFIG_PATH");
  EXPECT_TRUE(fallback.tones.empty());

  std::ifstream in(raw, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  // 5 and 7 ticks at 48000 samples per second; 192 and 137.1 samples per period.
  ASSERT_EQ(samples.size(), 13187u + 18462u);
  auto sign_changes = [&](std::size_t from, std::size_t to) {
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) changes += (samples[i] < 0) != (samples[i - 1] < 0);
    return changes;
  };
  EXPECT_NEAR(sign_changes(0, 13187), 2 * 250 * 13187 / 48000.0, 1.0);
  EXPECT_NEAR(sign_changes(13187, samples.size()), 2 * 350 * 18462 / 48000.0, 1.0);
  std::remove(raw.c_str());
  std::remove(conf.c_str());
}

}  // namespace
}  // namespace platform
