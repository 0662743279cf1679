// The settings by which the viewer of polepath and the viewer of scatterview differ.
#pragma once

#include <string_view>

#include "viewer/plot/plot_types.h"

namespace viewer {

// A text position: rows 1-25, columns 1-80.
struct TextPlace {
  int row = 0;
  int col = 0;
};

struct ViewerProfile {
  int point_count;           // N, the most points the program hands over
  std::string_view heading;  // empty: no heading
  TextPlace heading_place;
  TextPlace title_place;
  std::string_view move_hint;  // at row 23, column 40
  std::string_view exit_hint;  // at row 24, column 40
  // The readout panel: its header, then the rows of K (0: none), of X or R and of Y or A.
  TextPlace panel_header;
  int k_row;
  int first_row;
  int second_row;
  std::string_view k_mask;
  std::string_view value_mask;  // X, Y and R; the angle A is printed in free format
  // The first of the three design lines (damping ratio, natural frequency, overshoot) that the
  // key D turns on and off under the panel; 0: no design lines, D is an ordinary key.
  int design_row;
  // The key G turns the damping and frequency grid on and off; false: G is an ordinary key.
  bool grid_key;
  // The keys L (the landmark page), M (the landmarks marked on the plot) and Z (the page of a
  // damping ratio's points), from the program's LocusExtras; false: ordinary keys.
  bool landmark_keys;
  // The program's name: the name of the files the key S writes when the title is empty.
  std::string_view program;
};

inline constexpr ViewerProfile kPolepathProfile{
    .point_count = kMaxPlotPoints,
    .heading = "Root Locus",
    .heading_place = {3, 30},
    .title_place = {5, 32},
    .move_hint = ": Move cursor Right or Left",
    .exit_hint = ": Press ESC to exit",
    .panel_header = {12, 1},
    .k_row = 14,
    .first_row = 15,
    .second_row = 16,
    .k_mask = "####.###",
    .value_mask = "##.###^^^^",
    .design_row = 17,
    .grid_key = true,
    .landmark_keys = true,
    .program = "polepath",
};

inline constexpr ViewerProfile kScatterviewProfile{
    .point_count = 100,
    .heading = "",
    .heading_place = {},
    .title_place = {4, 30},
    // "curser" is the program's own spelling of its hint, kept letter for letter.
    .move_hint = ": Move curser Right or Left",
    .exit_hint = ": Press ESC to exit",
    .panel_header = {13, 1},
    .k_row = 0,
    .first_row = 15,
    .second_row = 16,
    .k_mask = "",
    .value_mask = "##.###^^^^",
    .design_row = 0,
    .grid_key = false,
    .landmark_keys = false,
    .program = "scatterview",
};

}  // namespace viewer
