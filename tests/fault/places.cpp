/*
 * Builds the table of places as data: each entry splits one program's dialogue into the steps
 * before the place and the steps after it. The polepath and scatterview dialogues are put together
 * from shared step lists, so the steps that follow a prompt place are the same ones that lead to
 * its viewer place. The image variants are copies of the finished viewer entries, and so they are
 * made last.
 */
#include "tests/fault/places.h"

namespace fault {

namespace {

constexpr char kPlotShown[] = ": Press ESC to exit";
constexpr char kRedraw[] = "Redrawing ? Type Y if yes ? ";

// G(s) = 1/(s(s + 1)(s + 2)) with one gain listed.
const std::vector<Step> kPolepathSystem = {
    {"* Order of N(s): ? ", "0\r"},
    {"* Order of D(s): ? ", "3\r"},
    {"CN( 0 ):? ", "1\r"},
    {"CD( 0 ):? ", "0\r"},
    {"CD( 1 ):? ", "2\r"},
    {"CD( 2 ):? ", "3\r"},
    {"CD( 3 ):? ", "1\r"},
    {" Location of Roots if K= ? ", "1\r"},
    {" Find more Roots ? Type Y if yes : ? ", "N\r"},
};
const std::vector<Step> kPolepathSweep = {
    {"  Initial K : ? ", "0\r"}, {"  Final   K : ? ", "10\r"}, {" Title         : ? ", "Locus\r"}};

// ESC leaves the plot, which brings up the redraw question, and N declines it so that the program
// can end.
const std::vector<Step> kLeaveViewer = {{kPlotShown, "\x1b"}, {kRedraw, "N\r"}};

// The viewer place with the plot as an image: its text is not on the screen, so the steps
// wait for the program to settle instead.
Place as_image(Place place, const std::string& graphics, const std::string& suffix) {
  // The place came by value, so these edits leave the text-mode entry in the table as it was.
  place.name += suffix;
  place.graphics = graphics;
  place.shown = "";
  for (Step& step : place.rest) step.wait_for = "";
  return place;
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const std::vector<Step>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

std::vector<Place> fault_places(const std::string& data_file) {
  const std::vector<Step> scatter_questions = {{" ** Input data file: xxx.DAT? ", data_file + "\r"},
                                               {"      Title of Plot   : ? ", "Points\r"},
                                               {"           Enter P or R ? ", "R\r"}};
  // The stabcheck answers give the cubic s^3 + 6s^2 + 11s + 6 = (s + 1)(s + 2)(s + 3), with roots
  // -1, -2 and -3.
  std::vector<Place> places = {
      {"StabcheckPrompt",
       "stabcheck",
       {{"* Order of Polynomial : ? ", "3\r"}},
       "C 3  : ? ",
       {{"C 3  : ? ", "1\r"}, {"C 2  : ? ", "6\r"}, {"C 1  : ? ", "11\r"}, {"C 0  : ? ", "6\r"}},
       false},
      {"PolepathPrompt",
       "polepath",
       {},
       "* Order of N(s): ? ",
       joined({kPolepathSystem, kPolepathSweep, kLeaveViewer}),
       false},
      {"PolepathViewer", "polepath", joined({kPolepathSystem, kPolepathSweep}), kPlotShown,
       kLeaveViewer, true},
      {"ScatterviewPrompt",
       "scatterview",
       {},
       " ** Input data file: xxx.DAT? ",
       joined({scatter_questions, kLeaveViewer}),
       false},
      {"ScatterviewViewer", "scatterview", scatter_questions, kPlotShown, kLeaveViewer, true},
  };
  // Indexes 2 and 4 are the two viewer entries above, so a reordered table needs new indexes here.
  // The braces copy both places before the loop starts, which keeps the references valid when
  // push_back reallocates the vector.
  for (const Place& viewer : {places[2], places[4]}) {
    places.push_back(as_image(viewer, "sixel", "Sixel"));
    places.push_back(as_image(viewer, "kitty", "Kitty"));
  }
  return places;
}

}  // namespace fault
