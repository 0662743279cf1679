// The write loop that sends every byte to a file descriptor: both front ends and the signal
// handlers that give the terminal back write through it.
#pragma once

#include <cstddef>

namespace platform {

// Writes all of `bytes`, retrying on interruption, short writes and a non-blocking descriptor
// that is full. Async-signal-safe. False when the descriptor can take nothing more (the reader
// has gone).
bool write_all(int fd, const char* bytes, std::size_t size);

}  // namespace platform
