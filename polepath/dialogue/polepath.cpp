#include "polepath/dialogue/polepath.h"

#include <cmath>
#include <string>
#include <string_view>

#include "polepath/dialogue/gain_sweep.h"
#include "polepath/dialogue/root_finder.h"
#include "polepath/exact/exact_functions.h"
#include "polepath/lanes/sweep_searches.h"
#include "viewer/view_plot.h"
#include "viewer/plot/viewer_profile.h"

namespace polepath {

namespace {

using console::Console;
using console::Ending;

void line(Console& console, std::string_view text) {
  console.print_text(text, Ending::kNewline);
}

// An order of N(s) or D(s), asked until it is a whole number the tables can hold.
int ask_order(Console& console, std::string_view prompt) {
  for (;;) {
    const float order = console.input_number(prompt);
    if (order >= 0 && order <= kMaxOrder && order == std::floor(order)) {
      return static_cast<int>(order);
    }
    line(console, "Order must be a whole number from 0 to 14");
  }
}

// One coefficient line, "   CN( 0 ):? ", into entry i of CN (numerator) or CD with its exact
// value; the highest-order coefficient is asked until its typed value is not zero (a typed
// 1e-50 is taken, although its float is 0).
void ask_coefficient(PolepathState& state, Console& console, bool numerator, int i, bool highest) {
  for (;;) {
    console.print_text(numerator ? "   CN(" : "   CD(", Ending::kStay);
    console.print_number(static_cast<float>(i - 1), Ending::kStay);
    console.print_text("):", Ending::kStay);
    console::ExactNumber exact;
    const float value = console.input_number("", exact);
    if (!highest || !exact.is_zero()) {
      set_coefficient(state, numerator, i, value, exact);
      return;
    }
    line(console, "The highest-order coefficient must not be zero");
  }
}

void ask_coefficients(PolepathState& state, Console& console, bool numerator, int order) {
  for (int i = 1; i <= order + 1; ++i)
    ask_coefficient(state, console, numerator, i, i == order + 1);
}

bool is_yes(const std::string& answer) {
  return answer == "Y" || answer == "y";
}

}  // namespace

void read_transfer_function(PolepathState& state, Console& console) {
  console.clear_screen();
  console.blank_line();
  line(console, "       Root-Locus ");
  line(console, "      ============");
  console.blank_line();
  line(console, "    C(s) = 1 + K*G(s) ");
  console.blank_line();
  line(console, "      :G(s)=N(s)/D(s) ");
  console.blank_line();
  line(console, "   ");

  state.order_n = ask_order(console, "* Order of N(s): ");
  console.blank_line();
  for (;;) {
    state.order_d = ask_order(console, "* Order of D(s): ");
    if (state.order_n != 0 || state.order_d != 0) break;
    line(console, "N(s) and D(s) cannot both be of order 0");
  }
  console.blank_line();

  line(console, "* Coef. of N(s) from Const. *");
  line(console, "   ");
  ask_coefficients(state, console, true, state.order_n);
  line(console, "   ");
  line(console, "* Coef. of D(s) from Const. *");
  console.blank_line();
  ask_coefficients(state, console, false, state.order_d);
  console.blank_line();

  state.n = state.order_d;
  if (state.order_n > state.order_d) state.n = state.order_n;
}

void root_listing(PolepathState& state, const PolySolver& solver, Console& console) {
  std::string answer;
  do {
    console.blank_line();
    console::ExactNumber typed;
    const float K = console.input_number(" Location of Roots if K= ", typed);
    console.blank_line();
    build_char_poly(state, K, typed);
    find_roots(state, solver, console);
    for (int i = 1; i <= state.roots_found; ++i) {
      console.print_number(state.RootRe[i], Ending::kNextZone);
      console.print_number(state.RootIm[i], Ending::kNewline);
    }
    console.blank_line();
    answer = console.input_text(" Find more Roots ? Type Y if yes : ");
  } while (is_yes(answer));
}

void ask_title(PolepathState& state, Console& console) {
  console.tone(350, 7);
  console.blank_line();
  state.PlotTitle = console.input_text(" Title         : ");
  console.tone(350, 7);
}

bool show_locus(PolepathState& state, Console& console, viewer::LocusExtras* landmarks) {
  return viewer::view_plot(console, state.viewer, viewer::kPolepathProfile, state.LocusPoints,
                           state.point_count, state.PlotTitle, viewer::ReadoutMode::kLocus, 0,
                           landmarks);
}

void polepath_main(Console& console) {
  end_fatally_on_exact_abort(console, [&] { run_polepath(console, PageBudget{}); });
}

void end_fatally_on_exact_abort(Console& console, const std::function<void()>& work) {
  try {
    work();
  } catch (const ExactAborted& aborted) {
    console.fatal_error(aborted.what());
  }
}

void run_polepath(Console& console, const PageBudget& budget) {
  PolepathState state;
  // The solver for the roots the search cannot give, set up for every degree n can have, and
  // the sweep's searches: allocated once for the run.
  const PolySolver solver{kMaxOrder};
  SweepSearches searches;
  read_transfer_function(state, console);
  // Asked for only by the viewer's keys, and then kept for the run.
  LocusLandmarks landmarks(state, budget);
  root_listing(state, solver, console);
  do {
    gain_sweep(state, searches, solver, console);
    ask_title(state, console);
  } while (show_locus(state, console, &landmarks));
  console.end_program();
}

}  // namespace polepath
