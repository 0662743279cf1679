// The viewer's keys beyond ESC, the arrows and S, each one row of the table in viewer_keys.cpp,
// and the overlays a visit registers for them.
#pragma once

#include <span>
#include <string>

#include "console/console.h"
#include "viewer/locus_extras.h"
#include "viewer/plot/viewer_profile.h"
#include "viewer/plot/viewer_state.h"

namespace viewer {

// The overlays of one visit: each one's entry in the state's table (-1: the profile has not
// its key), and what the marks show, asked when they come on, and where the branches come
// from. The marks' and the branches' drawings read `shown_marks` and `branch_source` by
// address: the struct stays where it is while the visit lasts.
struct VisitOverlays {
  int grid = -1;
  int marks = -1;
  std::span<const LocusMark> shown_marks;
  int branches = -1;
  BranchSource* branch_source = nullptr;
};

// Forgets the state's overlays and registers those the profile has keys for, all off.
void register_overlays(ViewerState& state, const ViewerProfile& profile, VisitOverlays& overlays);

// What a key's action works on: the visit's screen and tables, and what the program tells of
// its locus (none: the keys L, M and Z do nothing of their own).
struct Visit {
  console::Console& console;
  ViewerState& state;
  const ViewerProfile& profile;
  const PlotRequest& request;
  LocusExtras* extras;
  VisitOverlays& overlays;
};

// The action of `key` where it is one of the viewer's keys and the profile has it; nothing for
// any other key.
void act_on_key(Visit& visit, const std::string& key);

}  // namespace viewer
