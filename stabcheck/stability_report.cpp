#include "stabcheck/stability_report.h"

namespace stabcheck {

namespace {

using console::Ending;

constexpr const char* kElementMask = "  ##.###^^^^ ";

// -1, 0 or +1; a zero of either sign is 0.
int sign_of(float value) {
  return (value > 0.0f) - (value < 0.0f);
}

// The sign changes over the pairs of rows (i - 1, i) for i = first_row + 1 to N + 1. A zero
// against a non-zero value is a change; two zeros are not.
int sign_changes(const StabcheckState& state, int first_row) {
  int changes = 0;
  for (int i = first_row + 1; i <= state.N + 1; ++i) {
    if (sign_of(state.R[i - 1][1]) != sign_of(state.R[i][1])) ++changes;
  }
  return changes;
}

void blank_line(console::Console& console) {
  console.print_text("", Ending::kNewline);
}

void print_array(const StabcheckState& state, console::Console& console) {
  for (int i = 1; i <= state.N + 1; ++i) {
    console.print_text(" s^", Ending::kStay);
    console.print_number(static_cast<float>(state.N - i + 1), Ending::kStay);
    console.print_text(" : ", Ending::kStay);
    for (int j = 1; j <= state.M; ++j)
      console.print_using(kElementMask, state.R[i][j], Ending::kStay);
    console.print_text("", Ending::kNewline);
  }
}

// "** " and a count, then the rest of the line.
void print_count_line(console::Console& console, int count, const char* text) {
  console.print_text("** ", Ending::kStay);
  console.print_number(static_cast<float>(count), Ending::kStay);
  console.print_text(text, Ending::kNewline);
}

}  // namespace

void count_roots(StabcheckState& state) {
  state.RhpCount = sign_changes(state, 1);
  state.AuxChanges = 0;
  state.JwCount = 0;
  if (state.AuxRow != 0) {
    state.AuxChanges = sign_changes(state, state.AuxRow);
    state.JwCount = state.AuxOrder - 2 * state.AuxChanges;
  }
  state.LhpCount = (state.N - state.JwCount) - state.RhpCount;
}

void print_stability_report(StabcheckState& state, console::Console& console) {
  console.clear_screen();
  for (int k = 0; k < 4; ++k) blank_line(console);
  console.tone(250.0f, 6.0f);

  blank_line(console);
  console.print_text("       Routh-Hurwitz Array", Ending::kNewline);
  blank_line(console);
  blank_line(console);
  print_array(state, console);

  // The counting prints nothing, so all the counts are formed here at once.
  blank_line(console);
  count_roots(state);
  blank_line(console);

  if (state.AuxRow != 0) {
    console.print_text("**  Coef. of Auxiliary Eq. : ", Ending::kStay);
    console.print_number(static_cast<float>(state.AuxRow), Ending::kStay);
    console.print_text("-row", Ending::kNewline);
    blank_line(console);
    print_count_line(console, state.JwCount, " roots on jw-axis");
    blank_line(console);
  }

  if (state.RhpCount != 0) {
    print_count_line(console, state.RhpCount, " roots in RHP");
    blank_line(console);
    print_count_line(console, state.LhpCount, " roots in LHP");
    blank_line(console);
  } else {
    print_count_line(console, state.LhpCount, " roots in LHP");
  }
  blank_line(console);

  if (state.ZeroRow != 0) {
    console.print_text("** 1st element of row ", Ending::kStay);
    console.print_number(static_cast<float>(state.ZeroRow), Ending::kStay);
    console.print_text(" is zero", Ending::kNewline);
  }

  blank_line(console);
  blank_line(console);
  console.end_program();
}

}  // namespace stabcheck
