// libFuzzer target: the whole scatterview dialogue. The input is the script of answer lines
// and keys, then a line "##", then the bytes of a data file; the file is written as "d" in the
// scratch folder that is the working folder during the run, so the script opens it by typing
// "d".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scatterview/scatterview.h"
#include "tests/fuzz/dialogue_fuzz.h"

namespace {

constexpr std::string_view kDataMark = "\n##\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(kDataMark);
  const std::string_view script = input.substr(0, mark);
  fuzz::run_dialogue(script, &scatterview::scatterview_main,
                     mark == std::string_view::npos ? "" : input.substr(mark + kDataMark.size()));
  return 0;
}
