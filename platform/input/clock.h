// The monotonic clock that every wait with a deadline reads.
#pragma once

namespace platform {

// Milliseconds of the monotonic clock.
long monotonic_ms();

}  // namespace platform
