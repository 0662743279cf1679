// Placeholder until the terminal front end lands.
#include "platform/terminal.h"

namespace platform {

struct TerminalFrontEnd::Impl {};
TerminalFrontEnd::TerminalFrontEnd(const Screen&) {}
TerminalFrontEnd::~TerminalFrontEnd() = default;
void TerminalFrontEnd::present() {}
void TerminalFrontEnd::bell() {}
void TerminalFrontEnd::finish() {}
int TerminalFrontEnd::next(int) {
  return kEnd;
}
void TerminalFrontEnd::restore() {}

}  // namespace platform
