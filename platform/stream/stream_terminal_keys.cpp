/*
 * Ties the raw terminal's wake descriptor to the key reader.
 */
#include "platform/stream/stream_terminal_keys.h"

#include <unistd.h>

namespace platform {

StreamTerminalKeys::StreamTerminalKeys() : input_(STDIN_FILENO) {
  input_.watch(mode_.wake_fd(), this);
}

}  // namespace platform
