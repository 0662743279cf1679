#include "platform/sound/tone_player.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>

#include "platform/sound/tone_wave.h"

namespace platform {

TonePlayer::TonePlayer(ToneDevice& device, Speaker& fallback)
    : device_(device), fallback_(fallback) {}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  open_wanted_.notify_one();
  wake_.notify_one();
  if (opener_.joinable()) opener_.join();
  if (worker_.joinable()) worker_.join();
}

void TonePlayer::prepare() {
  if (route_ != Route::Unopened) return;
  try {
    open_in_background();
  } catch (const std::system_error&) {
    return;  // no thread to be had: the first tone opens the device itself
  }
  route_ = Route::Opening;
}

void TonePlayer::tone(float hertz, float ticks) {
  if (route_ == Route::Unopened) route_ = device_.open() ? Route::Device : Route::Fallback;
  if (route_ == Route::Opening) {
    {
      std::unique_lock lock(mutex_);
      open_now_ = true;
      open_wanted_.notify_one();
      open_ended_.wait(lock, [this] { return opened_ != Opened::NotYet; });
      route_ = opened_ == Opened::Yes ? Route::Device : Route::Fallback;
    }
    opener_.join();
  }
  if (route_ == Route::Device && !worker_.joinable()) start_worker();
  if (route_ == Route::Device && failed_.load()) route_ = Route::Fallback;
  if (route_ == Route::Fallback) {
    fallback_.tone(hertz, ticks);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (count_ == kQueueSize) return;
    queue_[(head_ + count_) % kQueueSize] = {hertz, ticks};
    ++count_;
  }
  wake_.notify_one();
}

// The threads take no signals: they stay with the dialogue's thread, whose terminal handling
// relies on them.
template <typename Run>
static std::thread without_signals(Run run) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread(run);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

// Opening a device loads its library and reads its configuration (about a millisecond). The
// opener first waits a little, so that the terminal takes the prompt before the opening takes
// the processor, even where the program has a single core; a tone that comes meanwhile has it
// open at once.
void TonePlayer::open_in_background() {
  opener_ = without_signals([this] {
    {
      std::unique_lock lock(mutex_);
      open_wanted_.wait_for(lock, kOpenDelay, [this] { return open_now_ || stopping_; });
      if (stopping_) return;
    }
    const bool opened = device_.open();
    {
      std::lock_guard lock(mutex_);
      opened_ = opened ? Opened::Yes : Opened::No;
    }
    open_ended_.notify_one();
  });
}

void TonePlayer::start_worker() {
  worker_ = without_signals([this] { work(); });
}

void TonePlayer::work() {
  Request request;
  bool unheard = false;  // samples written since the device last played out
  while (next_request(request, unheard)) {
    if (!play(request)) {
      failed_.store(true);
      return;
    }
    unheard = true;
  }
}

// Waits for the next tone; when the queue runs dry the device first plays out what it holds,
// so that back-to-back tones follow without a gap and a lone tone is heard at once. False once
// the player is stopping and nothing is left.
bool TonePlayer::next_request(Request& request, bool& unheard) {
  std::unique_lock lock(mutex_);
  if (count_ == 0 && unheard) {
    lock.unlock();
    device_.drain();
    unheard = false;
    lock.lock();
  }
  wake_.wait(lock, [this] { return count_ > 0 || stopping_; });
  if (count_ == 0) return false;
  request = queue_[head_];
  head_ = (head_ + 1) % kQueueSize;
  --count_;
  return true;
}

bool TonePlayer::play(const Request& request) {
  SquareWave wave(request.hertz, request.ticks, device_.rate());
  while (std::size_t n = wave.fill(chunk_)) {
    if (!device_.write(std::span<const std::int16_t>(chunk_.data(), n))) return false;
  }
  return true;
}

}  // namespace platform
