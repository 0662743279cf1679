/*
 * Reads the monotonic clock, unaffected by wall-clock changes, in whole milliseconds.
 */
#include "platform/input/clock.h"

#include <time.h>

namespace platform {

long monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace platform
