// A transcript kept in a string, for tests of the stream front end.
#pragma once

#include <string>
#include <string_view>

#include "platform/stream/stream_front_end.h"

namespace platform {

class StringSink : public TextSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace platform
