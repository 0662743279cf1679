#include "stabcheck/stability_report.h"

#include "stabcheck/routh_array.h"

namespace stabcheck {

namespace {

using console::Ending;

constexpr const char* kElementMask = "  ##.###^^^^ ";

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

void print_stability_report(StabcheckState& state, console::Console& console) {
  console.clear_screen();
  for (int k = 0; k < 4; ++k) console.blank_line();
  console.tone(250.0f, 6.0f);

  console.blank_line();
  console.print_text("       Routh-Hurwitz Array", Ending::kNewline);
  console.blank_line();
  console.blank_line();
  print_array(state, console);

  // The counting prints nothing, so all the counts are formed here at once.
  console.blank_line();
  count_roots(state);
  console.blank_line();

  if (state.AuxRow != 0) {
    console.print_text("**  Coef. of Auxiliary Eq. : ", Ending::kStay);
    console.print_number(static_cast<float>(state.AuxRow), Ending::kStay);
    console.print_text("-row", Ending::kNewline);
    console.blank_line();
    print_count_line(console, state.JwCount, " roots on jw-axis");
    console.blank_line();
  }

  if (state.RhpCount != 0) {
    print_count_line(console, state.RhpCount, " roots in RHP");
    console.blank_line();
    print_count_line(console, state.LhpCount, " roots in LHP");
    console.blank_line();
  } else {
    print_count_line(console, state.LhpCount, " roots in LHP");
  }
  console.blank_line();

  if (state.ZeroRow != 0) {
    console.print_text("** 1st element of row ", Ending::kStay);
    console.print_number(static_cast<float>(state.ZeroRow), Ending::kStay);
    console.print_text(" is zero", Ending::kNewline);
  }

  console.blank_line();
  console.blank_line();
  console.end_program();
}

}  // namespace stabcheck
