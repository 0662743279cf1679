// The unit-step response of the closed loop of the typed G(s) = N(s)/D(s) at a gain K, computed
// exactly in polepath's exact module (FLINT and Arb), which is loaded when it is first asked
// for: every figure of the step-response page correctly rounded, and the curve's samples.
#pragma once

#include <chrono>

#include "console/typed_input.h"
#include "polepath/loader/module_loader.h"
#include "polepath/step/step_page.h"

namespace polepath {

using StepClock = std::chrono::steady_clock;

struct StepArithmetic {
  // The page of T(s) = K N(s)/(D(s) + K N(s)) from the typed coefficients in ascending powers
  // (cn[0] and cd[0] the constant terms; count_n and count_d entries, up to 15 each; zero
  // leading entries are no degree) and K, the float's exact value; `samples` samples of the
  // curve (up to step::kMaxStepSamples). What cannot be decided by `deadline` says
  // `not decided`; the call returns soon after the deadline, whatever the input.
  void (*step_response)(const console::ExactNumber* cn, int count_n, const console::ExactNumber* cd,
                        int count_d, float gain, int samples, StepClock::time_point deadline,
                        step::StepPage& page);
};

// The module's step-response table, loaded with the module on the first call; a module that
// cannot be loaded is an error of the installation and throws std::runtime_error.
inline const StepArithmetic& step_arithmetic() {
  static const StepArithmetic& table =
      load_module_table<StepArithmetic>("polepath-exact.so", "polepath_step_arithmetic");
  return table;
}

}  // namespace polepath

// The module's symbol for the table, beside polepath_exact_arithmetic.
extern "C" const polepath::StepArithmetic* polepath_step_arithmetic();
