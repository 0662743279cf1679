// The places in the three programs where the fault tests strike: each program at a prompt and
// the two plotting programs inside the viewer. A place is the dialogue that leads to it and the
// dialogue that leads from it to an orderly end, as prompts to wait for and lines to answer.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace fault {

struct Step {
  std::string wait_for;  // text on the screen before the keys are typed; "": the program waits
  std::string keys;      // typed as they stand ("\r" is Enter, "\x1b" ESC)
};

struct Place {
  std::string name;        // for test names: letters and digits only
  std::string program;     // the built program
  std::vector<Step> lead;  // from the start to the place
  std::string shown;       // text on the screen once the place is reached (and after a redraw);
                           // "": an image is shown
  std::vector<Step> rest;  // from the place to the orderly end (exit status 0)
  bool in_viewer;
  std::string graphics = "";  // CONTROL_TOOLKIT_GRAPHICS: "sixel" or "kitty" shows the plot as
                              // an image, which no text on the screen shows
};

// Test output names a place by its name.
inline void PrintTo(const Place& place, std::ostream* out) {
  *out << place.name;
}

// The five places, and the two in the viewer again with the plot as a sixel and as a kitty
// image; `data_file` is a readable data file of 100 points for scatterview.
std::vector<Place> fault_places(const std::string& data_file);

}  // namespace fault
