/*
 * Presents the display before each poll, so waiting loops show current output.
 */
#include "viewer/plot/key_polling.h"

namespace viewer {

std::string poll_key(console::Console& console) {
  console.display().present();
  return console.keyboard().poll_key();
}

}  // namespace viewer
