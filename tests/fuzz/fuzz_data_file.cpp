// Feeds arbitrary bytes to the data-file reader: it must end, and no number it stores is ever
// infinite or NaN (a value beyond the float range is the Overflow outcome, never stored).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scatterview/data_reader.h"
#include "testing/memory_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  scatterview::MemoryInput input(std::string_view(reinterpret_cast<const char*>(data), size));
  scatterview::PlotPointTable points{};
  scatterview::read_points(input, points);
  for (const viewer::PlotPoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
  }
  const viewer::PlotPoint& first = points[0];
  const viewer::PlotPoint& after = points[scatterview::kPointCount + 1];
  if (first.x != 0 || first.y != 0 || after.x != 0 || after.y != 0) std::abort();
  return 0;
}
