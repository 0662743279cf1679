#include "platform/stream/stream_terminal_keys.h"

#include <unistd.h>

namespace platform {

TerminalKeys::TerminalKeys() : input_(STDIN_FILENO) {
  input_.watch(mode_.wake_fd(), this);
}

}  // namespace platform
