#include "stabcheck/stability_report.h"

#include "stabcheck/element_text.h"

namespace stabcheck {

namespace {

using console::Ending;

constexpr const char* kElementMask = "  ##.###^^^^ ";

// What the report shows: the single-precision array and its counts, or those of the exact array
// when the single-precision array has no counts or wrong ones.
struct ReportFigures {
  int AuxRow;
  int ZeroRow;
  const RootCounts& Counts;
  bool FactorCount;
};

ReportFigures report_figures(const StabcheckState& state) {
  if (!state.ExactReport) return {state.AuxRow, state.ZeroRow, state.Counts, false};
  const ExactRouthArray& exact = state.Exact;
  return {exact.AuxRow, exact.ZeroRow, exact.Counts, state.FactorCount};
}

// The single-precision elements through the mask; the exact ones from their exact values in
// the mask's form, which no float range bounds.
void print_array(const StabcheckState& state, console::Console& console) {
  for (int i = 1; i <= state.N + 1; ++i) {
    console.print_text(" s^", Ending::kStay);
    console.print_number(static_cast<float>(state.N - i + 1), Ending::kStay);
    console.print_text(" : ", Ending::kStay);
    for (int j = 1; j <= state.M; ++j) {
      if (state.ExactReport) {
        console.print_text(element_text(state.Exact.Shown[i][j]), Ending::kStay);
      } else {
        console.print_using(kElementMask, state.R[i][j], Ending::kStay);
      }
    }
    console.print_text("", Ending::kNewline);
  }
}

// "** " and a count, then the rest of the line.
void print_count_line(console::Console& console, int count, const char* text) {
  console.print_text("** ", Ending::kStay);
  console.print_number(static_cast<float>(count), Ending::kStay);
  console.print_text(text, Ending::kNewline);
}

void print_factor_note(console::Console& console, const ReportFigures& figures) {
  if (figures.FactorCount) {
    console.print_text("** jw-axis roots counted from the factor symmetric about s = 0",
                       Ending::kNewline);
  }
}

}  // namespace

void print_stability_report(const StabcheckState& state, console::Console& console) {
  const ReportFigures figures = report_figures(state);
  console.clear_screen();
  for (int k = 0; k < 4; ++k) console.blank_line();
  console.tone(250.0f, 6.0f);

  console.blank_line();
  console.print_text("       Routh-Hurwitz Array", Ending::kNewline);
  console.blank_line();
  console.blank_line();
  print_array(state, console);

  // The counts were formed before the report, by settle_counts.
  console.blank_line();
  console.blank_line();

  if (figures.AuxRow != 0) {
    console.print_text("**  Coef. of Auxiliary Eq. : ", Ending::kStay);
    console.print_number(static_cast<float>(figures.AuxRow), Ending::kStay);
    console.print_text("-row", Ending::kNewline);
    console.blank_line();
  }
  // Without an auxiliary row only the symmetric factor finds roots on the jw-axis.
  if (figures.AuxRow != 0 || figures.Counts.JwCount != 0) {
    print_count_line(console, figures.Counts.JwCount, " roots on jw-axis");
    console.blank_line();
  }

  if (figures.Counts.RhpCount != 0) {
    print_count_line(console, figures.Counts.RhpCount, " roots in RHP");
    console.blank_line();
    print_count_line(console, figures.Counts.LhpCount, " roots in LHP");
    print_factor_note(console, figures);
    console.blank_line();
  } else {
    print_count_line(console, figures.Counts.LhpCount, " roots in LHP");
    print_factor_note(console, figures);
  }
  console.blank_line();

  if (figures.ZeroRow != 0) {
    console.print_text("** 1st element of row ", Ending::kStay);
    console.print_number(static_cast<float>(figures.ZeroRow), Ending::kStay);
    console.print_text(" is zero", Ending::kNewline);
  }

  console.blank_line();
  console.blank_line();
  console.end_program();
}

}  // namespace stabcheck
