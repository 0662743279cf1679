// libFuzzer target: the whole polepath dialogue (roots for typed gains, sweeps, the viewer's
// keys with the landmark pages, marks and damping pages, the step response page, and the redraw
// question) on fuzzed answer lines and keys.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "polepath/dialogue/polepath.h"
#include "tests/fuzz/dialogue_fuzz.h"

namespace {

// Under the sanitizers a dialogue has 30 s: a few pages get a quarter of a second each, the
// rest none (they say `not decided` where that is not enough).
void polepath_with_short_pages(console::Console& console) {
  polepath::run_polepath(console, {std::chrono::milliseconds(250), 4});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_dialogue(std::string_view(reinterpret_cast<const char*>(data), size),
                     &polepath_with_short_pages);
  return 0;
}
