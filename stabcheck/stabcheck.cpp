#include "stabcheck/stabcheck.h"

#include <cmath>

#include "stabcheck/root_counts.h"
#include "stabcheck/routh_array.h"
#include "stabcheck/stability_report.h"

namespace stabcheck {

namespace {

using console::Ending;

int ask_order(console::Console& console) {
  for (;;) {
    const float order = console.input_number("* Order of Polynomial : ");
    if (order >= 1.0f && order <= static_cast<float>(kMaxOrder) && std::trunc(order) == order) {
      return static_cast<int>(order);
    }
    console.print_text("Order must be a whole number from 1 to 7", Ending::kNewline);
  }
}

float ask_coefficient(console::Console& console, int power) {
  console.print_text("  C", Ending::kStay);
  console.print_number(static_cast<float>(power), Ending::kStay);
  console.print_text(" : ", Ending::kStay);
  return console.input_number("");
}

}  // namespace

void ask_polynomial(StabcheckState& state, console::Console& console) {
  console.clear_screen();
  console.blank_line();
  console.print_text("     Routh-Hurwitz Criterion", Ending::kNewline);
  console.print_text("     =======================", Ending::kNewline);
  console.blank_line();

  state.N = ask_order(console);

  console.blank_line();
  console.print_text("* Coef. of Polynomial from highest order *", Ending::kNewline);
  console.blank_line();

  const int N = state.N;
  state.Coef.fill(0.0f);
  for (int k = 1; k <= N + 1; ++k) {
    state.Coef[k] = ask_coefficient(console, N - k + 1);
    while (k == 1 && state.Coef[k] == 0.0f) {
      console.print_text("The highest-order coefficient must not be zero", Ending::kNewline);
      state.Coef[k] = ask_coefficient(console, N - k + 1);
    }
  }
  console.blank_line();
}

void stabcheck_main(console::Console& console) {
  StabcheckState state;
  ask_polynomial(state, console);
  build_routh_array(state, console);
  settle_counts(state, console);
  print_stability_report(state, console);
}

}  // namespace stabcheck
