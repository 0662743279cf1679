// libFuzzer target: the whole stabcheck dialogue on fuzzed answer lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stabcheck/stabcheck.h"
#include "tests/fuzz/dialogue_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_dialogue(std::string_view(reinterpret_cast<const char*>(data), size),
                     &stabcheck::stabcheck_main);
  return 0;
}
