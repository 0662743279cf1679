// A whole zlib stream inflated, for the tests' own decoders of the programs' pictures.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Appends the inflated bytes of `in` to `out`; false unless `in` is exactly one whole stream.
bool inflate_all(std::string_view in, std::string& out);

}  // namespace testing_support
