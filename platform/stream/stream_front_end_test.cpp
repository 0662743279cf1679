/*
 * Feeds StreamFrontEnd a script of calls over a string sink and compares the collected bytes with
 * the expected transcript.
 */
#include "platform/stream/stream_front_end.h"

#include <gtest/gtest.h>

#include "testing/string_sink.h"

namespace platform {
namespace {

TEST(StreamFrontEnd, TranscriptOfPrintItems) {
  Screen screen;
  StringSink sink;
  StreamFrontEnd d(screen, sink);
  d.text(U"Prompt? ");
  d.present();
  EXPECT_EQ(sink.text, "Prompt? ");
  d.text(U"42");
  d.newline();
  d.located(5, 1);  // nothing to end: no blank line
  d.text(U"a\x1b[31m");
  d.located(6, 1);  // ends the open line
  // No line is open here, so this writes a bare '\n', the blank line before "tail".
  d.newline();
  d.text(U"tail");
  d.finish();
  EXPECT_EQ(sink.text, "Prompt? 42\na\u241b[31m\n\ntail\n");
}

TEST(StreamFrontEnd, PictureIsTheScreenAsShown) {
  Screen screen;
  screen.set_mode(2);
  screen.set_pixel(0, 0);
  StringSink sink;
  StreamFrontEnd d(screen, sink);
  d.text(U"x");
  d.picture_ready();
  EXPECT_EQ(sink.text, "x\n" + screen.text_dump());
  // The braille character takes three bytes in UTF-8 and the newline the fourth.
  EXPECT_EQ(screen.text_dump().substr(0, 4), "\u2801\n");
}

}  // namespace
}  // namespace platform
