// The closed loop T(s) = K N(s)/(D(s) + K N(s)) of the typed N and D at the gain K, exactly: the
// common factor g = gcd(N, D) cancelled (its roots are closed-loop roots the response hides),
// what kind of response it has, its final value T(0) and the derivatives of y at 0+, which the
// series of T(s) at infinity gives (T(s) = sum M_i s^-i makes y^(i)(0+) = M_i).
#pragma once

#include <array>

#include "console/typed_input.h"
#include "polepath/exact/holders.h"
#include "polepath/step/step_page.h"

namespace polepath::exact::step {

using polepath::step::StepStatus;

// The derivatives y(0+), y'(0+), ... kept: enough to find the first that is not zero for the
// response and its derivative (whose order is below the loop's degree plus two), and for the
// Taylor series of y near t = 0 beyond it.
inline constexpr int kMarkovCount = 48;

struct ClosedLoop {
  // kFigures for a loop whose roots all lie in the open left half-plane; kUnstable for one
  // that is not (the roots tell kUnstable from kOnAxis); or one without roots to look at.
  StepStatus status = StepStatus::kNoLoop;
  bool hidden_unstable = false;
  FmpqPoly num, den;  // K N/g and (D + K N)/g
  Fmpq final_value;   // T(0), where den(0) is not 0; else 0
  std::array<Fmpq, kMarkovCount> markov;
};

// The typed coefficients in ascending powers (cn[0], cd[0] the constant terms; zero leading
// entries are no degree), up to 15 each; K a finite float, taken exactly.
void form_closed_loop(ClosedLoop& loop, const console::ExactNumber* cn, int count_n,
                      const console::ExactNumber* cd, int count_d, float gain);

}  // namespace polepath::exact::step
