#include "stabcheck/stabcheck.h"

#include "rational/typed_rational.h"
#include "stabcheck/root_counts.h"
#include "stabcheck/routh_array.h"
#include "stabcheck/stability_report.h"

namespace stabcheck {

namespace {

using console::Ending;

// The typed order is taken as typed: 3.0000001 is no whole number, although its float is 3.
int ask_order(console::Console& console) {
  for (;;) {
    console::ExactNumber typed;
    console.input_number("* Order of Polynomial : ", typed);
    if (!typed.negative && typed.exponent == 0 && typed.digits.size() == 1 &&
        typed.digits[0] >= '1' && typed.digits[0] <= '0' + kMaxOrder) {
      return typed.digits[0] - '0';
    }
    console.print_text("Order must be a whole number from 1 to 7", Ending::kNewline);
  }
}

// The coefficient of s^power: its float into Coef, the typed number into Exact.Coef.
void ask_coefficient(StabcheckState& state, console::Console& console, int k) {
  console.print_text("  C", Ending::kStay);
  console.print_number(static_cast<float>(state.N - k + 1), Ending::kStay);
  console.print_text(" : ", Ending::kStay);
  console::ExactNumber typed;
  state.Coef[k] = console.input_number("", typed);
  state.Exact.Coef[k] = rational::typed_rational(typed);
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

  state.Coef.fill(0.0f);
  for (auto& coef : state.Exact.Coef) coef = 0;
  for (int k = 1; k <= state.N + 1; ++k) {
    ask_coefficient(state, console, k);
    // Keyed on the typed value: a typed 1E-50 is no zero, although its float is.
    while (k == 1 && state.Exact.Coef[k] == 0) {
      console.print_text("The highest-order coefficient must not be zero", Ending::kNewline);
      ask_coefficient(state, console, k);
    }
  }
  console.blank_line();
}

void stabcheck_main(console::Console& console) {
  StabcheckState state;
  ask_polynomial(state, console);
  build_routh_array(state);
  settle_counts(state);
  print_stability_report(state, console);
}

}  // namespace stabcheck
