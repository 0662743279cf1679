// A Speaker that plays real tones on a ToneDevice. The device is opened by prepare() in a
// thread of its own, shortly after it is called (the first tone waits for that opening to
// end), or else by the first tone; the tones are played by a worker thread from a small fixed
// queue, in the order given, so a tone never holds up the dialogue. When the device cannot be
// opened, or fails later, every tone from then on goes to the fallback Speaker instead (the bell,
// or silence), without a message.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/sound/speaker.h"
#include "platform/sound/tone_device.h"

namespace platform {

class TonePlayer final : public Speaker {
 public:
  // Tones waiting to be played; one asked for while the queue is full is dropped.
  static constexpr std::size_t kQueueSize = 8;
  // Samples handed to the device in one write; a write never holds two tones.
  static constexpr std::size_t kChunkSamples = 1024;
  // How long prepare()'s opening waits before it starts, unless a tone wants it sooner.
  static constexpr std::chrono::milliseconds kOpenDelay{10};

  TonePlayer(ToneDevice& device, Speaker& fallback);
  // Lets the queued tones play to their end, then stops the worker.
  ~TonePlayer() override;

  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  void tone(float hertz, float ticks) override;
  void prepare() override;

 private:
  struct Request {
    float hertz;
    float ticks;
  };
  enum class Route { Unopened, Opening, Device, Fallback };
  enum class Opened { NotYet, Yes, No };

  void open_in_background();
  void start_worker();
  void work();
  bool next_request(Request& request, bool& unheard);
  bool play(const Request& request);

  ToneDevice& device_;
  Speaker& fallback_;
  Route route_ = Route::Unopened;   // used by the caller's thread only
  Opened opened_ = Opened::NotYet;  // the opener's answer, under mutex_

  std::mutex mutex_;
  std::condition_variable wake_;         // the worker's: a tone, or stopping
  std::condition_variable open_wanted_;  // the opener's: a tone waits, or stopping
  std::condition_variable open_ended_;   // the caller's: the opener's answer is known
  std::array<Request, kQueueSize> queue_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool open_now_ = false;  // a tone waits for the opening
  bool stopping_ = false;
  std::atomic<bool> failed_{false};

  std::array<std::int16_t, kChunkSamples> chunk_{};  // the worker's
  std::thread opener_;
  std::thread worker_;
};

}  // namespace platform
