// A typed number, or a coefficient of the typed polynomial, held in doubles for fast exact work:
// its nearest double, the rest of its value as a second double, and a bound on what the two
// leave out. The exact module gives such values for what the doubles alone cannot form.
#pragma once

namespace polepath {

// The value is hi + lo + e with |e| <= error; hi is the double nearest to the value (ties to
// even) and `zero` says whether the value is exactly 0. error 0: hi + lo is the value itself.
struct TypedValue {
  double hi = 0;
  double lo = 0;
  double error = 0;
  bool zero = true;
};

// The value of a double, exactly.
inline TypedValue value_of_double(double v) {
  return {v, 0, 0, v == 0};
}

}  // namespace polepath
