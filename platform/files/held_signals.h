// Signals held back for the life of a holder: blocked when it is made, and the mask before it
// put back when it goes, so that a held signal acts right after. For work that a handler or an
// ending must not see half done; each caller names its own set.
#pragma once

#include <signal.h>

#include <initializer_list>

namespace platform {

class HeldSignals {
 public:
  explicit HeldSignals(const sigset_t& signals) { sigprocmask(SIG_BLOCK, &signals, &before_); }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

  // The mask from before, for a wait (ppoll) during which the held signals may come.
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

// The set of the signals listed.
inline sigset_t signal_set(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : signals) sigaddset(&set, sig);
  return set;
}

}  // namespace platform
