// libFuzzer target: any bytes through both typed-line readers, and every number they accept
// through every format. Aborts when a format breaks its width.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/number_format.h"
#include "console/typed_input.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_formats(float value) {
  check(console::format_free(value).size() <= 14);
  const std::string fixed = console::format_using("####.###", value);
  check(fixed.size() == 8 || fixed.front() == '%');
  check(console::format_using("##.###^^^^", value).size() == 10);
  check(console::format_using("  ##.###^^^^ ", value).size() == 13);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  const console::TypedNumber number = console::parse_typed_number(line);
  if (number.status == console::TypedNumber::kOk) {
    check_formats(number.value);
  } else {
    check(number.value == 0);
  }

  const console::TypedText text = console::parse_typed_text(line);
  check(text.text.size() <= size);

  // The same bytes read as a float's bit pattern reach every float, denormals included.
  if (size >= 4) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | data[i];
    const float value = std::bit_cast<float>(bits);
    if (std::isfinite(value)) check_formats(value);
  }
  return 0;
}
