// libFuzzer target: the whole polepath dialogue (roots for typed gains, sweeps, the viewer's
// keys and the redraw question) on fuzzed answer lines and keys.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "polepath/dialogue/polepath.h"
#include "tests/fuzz/dialogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_dialogue(std::string_view(reinterpret_cast<const char*>(data), size),
                     &polepath::polepath_main);
  return 0;
}
