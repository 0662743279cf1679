// The key S (or s) of the viewer: the plot kept as two files in the current folder, NAME.png
// (the graphics screen as shown) and NAME.csv (the points handed to the viewer), NAME from the
// title, with -2, -3, ... where a file of either name exists. One line at row 21, column 1,
// cut to the 23 columns left of the plot, says "Saved NAME" or "Not saved: REASON" until the
// next key, which puts back what those cells held.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/console.h"
#include "platform/files/new_files.h"
#include "viewer/plot/kept_screen.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

inline constexpr int kNoteRow = 21;
inline constexpr int kNoteColumns = 23;
inline constexpr std::size_t kMaxStemLength = 64;

// What the saving keeps during one visit of the viewer: the cells under the line while it is
// shown, and the number of the next name to try.
struct PlotSaving {
  bool note_shown = false;
  int next_number = 1;
  int row = 1;  // the text cursor before the line was printed
  int col = 1;
  std::array<KeptCell, kNoteColumns> cells{};
};

bool is_save_key(std::string_view key);

// NAME from the title: ASCII letters, digits, '-' and '_' kept, every other character '_', at
// most kMaxStemLength characters; `program` for an empty title.
platform::FileStem plot_file_stem(std::string_view title, std::string_view program);

// The REASON of "Not saved: REASON" for the errno of a failure.
std::string_view not_saved_reason(int error);

// Writes both files and shows the line.
void save_plot(console::Console& console, PlotSaving& saving, const ViewerProfile& profile,
               const PlotRequest& request);

// The page of a curve (the step response) kept likewise: NAME.png the graphics screen as
// shown, NAME.csv its table T,Y (write_curve_csv), NAME from the title with `suffix`.
void save_curve_page(console::Console& console, PlotSaving& saving, const ViewerProfile& profile,
                     std::string_view title, std::string_view suffix, double tend,
                     std::span<const double> samples);

// At the next key: the cells of the line as they were before it, on the Screen only (a
// transcript keeps the line it has written).
void take_note_off(platform::Screen& screen, PlotSaving& saving);

}  // namespace viewer
