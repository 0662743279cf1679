#include "platform/sound/tone_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "testing/recording_speaker.h"

namespace platform {
namespace {

// A device that remembers each write (its length and the wave's sign changes) and can hold a
// write until released, or fail every write.
class FakeDevice final : public ToneDevice {
 public:
  struct Write {
    std::size_t samples;
    int sign_changes;
    bool operator==(const Write&) const = default;
  };

  bool opens = true;
  bool fails = false;

  bool open() override {
    ++open_calls;
    return opens;
  }
  // One clock tick is 1000 samples.
  int rate() const override { return 18200; }
  bool write(std::span<const std::int16_t> s) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_; });
    int changes = 0;
    for (std::size_t i = 1; i < s.size(); ++i) changes += (s[i] < 0) != (s[i - 1] < 0);
    writes_.push_back({s.size(), changes});
    return !fails;
  }
  void drain() override {
    std::lock_guard lock(mutex_);
    ++drains_;
  }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  void wait_for_write(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return entered_ >= count; });
  }
  std::vector<Write> writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  int drains() {
    std::lock_guard lock(mutex_);
    return drains_;
  }

  std::atomic<int> open_calls = 0;  // the opener thread opens

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int entered_ = 0;
  std::vector<Write> writes_;
  int drains_ = 0;
};

using Tones = std::vector<RecordingSpeaker::Tone>;

TEST(TonePlayer, OpensOnTheFirstToneAndPlaysEveryToneInOrder) {
  FakeDevice device;
  RecordingSpeaker fallback;
  {
    TonePlayer player(device, fallback);
    EXPECT_EQ(device.open_calls, 0);
    player.tone(250, 0.3f);
    player.tone(350, 0.5f);
    player.tone(910, 0.7f);
  }  // the queued tones are played out before the player goes
  EXPECT_EQ(device.open_calls, 1);
  EXPECT_TRUE(fallback.tones.empty());
  // Samples from the duration (1000 a tick); sign changes twice per period of the frequency:
  // 2 * 250 * 300 / 18200 = 8.2, 2 * 350 * 500 / 18200 = 19.2, and 10 samples per half-period.
  const std::vector<FakeDevice::Write> expected{{300, 8}, {500, 19}, {700, 69}};
  EXPECT_EQ(device.writes(), expected);
  EXPECT_GE(device.drains(), 1);
}

// prepare() opens the device before any tone, once however often it is called, and the tones
// then go where the opening decided: to the device, or to the fallback.
TEST(TonePlayer, PrepareOpensOnceBeforeTheFirstTone) {
  for (const bool opens : {true, false}) {
    FakeDevice device;
    device.opens = opens;
    RecordingSpeaker fallback;
    {
      TonePlayer player(device, fallback);
      player.prepare();
      player.prepare();
      for (int i = 0; i < 1000 && device.open_calls == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      EXPECT_EQ(device.open_calls, 1) << opens;
      player.prepare();
      player.tone(250, 0.3f);
      player.tone(350, 0.5f);
    }
    EXPECT_EQ(device.open_calls, 1) << opens;
    EXPECT_EQ(device.writes().size(), opens ? 2u : 0u);
    EXPECT_EQ(fallback.tones, opens ? Tones{} : (Tones{{250, 0.3f}, {350, 0.5f}}));
  }
}

TEST(TonePlayer, LongToneIsWrittenInChunks) {
  FakeDevice device;
  RecordingSpeaker fallback;
  { TonePlayer(device, fallback).tone(350, 5); }
  std::size_t total = 0;
  for (const FakeDevice::Write& w : device.writes()) {
    EXPECT_LE(w.samples, TonePlayer::kChunkSamples);
    total += w.samples;
  }
  EXPECT_EQ(total, 5000u);
}

TEST(TonePlayer, WithoutADeviceEveryToneGoesToTheFallbackAndNoReopenIsTried) {
  FakeDevice device;
  device.opens = false;
  RecordingSpeaker fallback;
  {
    TonePlayer player(device, fallback);
    player.tone(250, 6);
    player.tone(350, 7);
    player.tone(250, 0.7f);
  }
  EXPECT_EQ(device.open_calls, 1);
  EXPECT_TRUE(device.writes().empty());
  EXPECT_EQ(fallback.tones, (Tones{{250, 6}, {350, 7}, {250, 0.7f}}));
}

TEST(TonePlayer, ToneReturnsWhileOneIsPlayingAndAFullQueueDropsTheRest) {
  FakeDevice device;
  RecordingSpeaker fallback;
  {
    TonePlayer player(device, fallback);
    device.hold();
    player.tone(250, 0.9f);
    device.wait_for_write(1);  // the first tone is now playing, and stays so
    // The queued tones have distinct durations: 10, 20, ... samples.
    for (std::size_t i = 1; i <= TonePlayer::kQueueSize + 3; ++i) player.tone(250, 0.01f * i);
    device.release();
  }
  const std::vector<FakeDevice::Write> writes = device.writes();
  ASSERT_EQ(writes.size(), 1 + TonePlayer::kQueueSize);
  EXPECT_EQ(writes[0].samples, 900u);
  for (std::size_t i = 1; i <= TonePlayer::kQueueSize; ++i) EXPECT_EQ(writes[i].samples, 10 * i);
  EXPECT_TRUE(fallback.tones.empty());
}

TEST(TonePlayer, ADeviceThatFailsHandsLaterTonesToTheFallback) {
  FakeDevice device;
  device.fails = true;
  RecordingSpeaker fallback;
  TonePlayer player(device, fallback);
  player.tone(250, 0.5f);
  device.wait_for_write(1);
  // The worker notes the failure right after the write returns; from then on tones go to the
  // fallback. Until it has, a tone may still be queued and lost.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (fallback.tones.empty() && std::chrono::steady_clock::now() < give_up) {
    player.tone(350, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(fallback.tones.empty());
  fallback.tones.clear();
  player.tone(250, 6);
  EXPECT_EQ(fallback.tones, (Tones{{250, 6}}));
  EXPECT_EQ(device.writes().size(), 1u);
}

}  // namespace
}  // namespace platform
