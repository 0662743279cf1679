/*
 * Turns typed decimals into doubles and forms D + K*N entry by entry, by the cheapest route that
 * settles each value. Every coefficient is kept both exactly and in doubles, written together, so
 * the exact module can take over any entry that the sums in doubles decline. A typed gain that
 * differs from K skips those sums altogether.
 */
#include "polepath/truth/typed_polynomial.h"

#include <cstdint>

#include "polepath/truth/typed_sum.h"

namespace polepath {

bool whole_number_double(const console::ExactNumber& x, double& out) {
  // Digits 12 with exponent 3 make 5 places and give 12000. The limit of 15 also keeps v from
  // overflowing.
  if (x.exponent < 0 || static_cast<std::int64_t>(x.digits.size()) + x.exponent > 15) {
    return false;
  }
  std::uint64_t v = 0;
  for (char digit : x.digits) v = v * 10 + static_cast<std::uint64_t>(digit - '0');
  for (std::int64_t e = 0; e < x.exponent; ++e) v = v * 10;
  const double magnitude = static_cast<double>(v);  // below 10^15: exact
  out = x.negative ? -magnitude : magnitude;
  return true;
}

TypedValue value_of_decimal(const console::ExactNumber& x) {
  if (x.is_zero()) return {};
  double whole;
  if (whole_number_double(x, whole)) return value_of_double(whole);
  return exact_functions().listing.value_of_decimal(x);
}

void set_typed_coefficient(TypedCoefficients& coefficients, bool numerator, int i,
                           const console::ExactNumber& exact) {
  (numerator ? coefficients.cn_exact : coefficients.cd_exact)[i] = exact;
  (numerator ? coefficients.cn : coefficients.cd)[i] = value_of_decimal(exact);
}

void form_typed_polynomial(const TypedCoefficients& coefficients, int n, float K,
                           const console::ExactNumber* typed, TypedPolynomial& out) {
  out.n = n;
  out.gain = K;
  out.gain_typed = false;
  if (typed != nullptr) {
    const TypedValue k = value_of_decimal(*typed);
    // A typed 0.1 differs from the float 0.1f, so its exact number is kept.
    if (!(k.hi == K && k.lo == 0 && k.error == 0)) {
      out.gain_typed = true;
      out.typed_gain = *typed;
    }
  }
  // Formed only now, since it reads gain_typed and may point into out.
  const ExactGain gain = out.exact_gain();
  for (int i = 1; i <= n + 1; ++i) {
    // The common case straight from the tables, so that nothing is copied through memory on
    // the way.
    if (!out.gain_typed && short_typed_sum(coefficients.cd[i], coefficients.cn[i], K, out.c[i])) {
      continue;
    }
    const TypedValue& d = coefficients.cd[i];
    const TypedValue& num = coefficients.cn[i];
    TypedValue& c = out.c[i];
    if (!out.gain_typed && typed_sum(d, num, K, c)) continue;
    // K times zero adds nothing, so D's value stands for any gain without an exact call.
    if (num.zero) {
      c = d;
      continue;
    }
    c = exact_functions().listing.typed_coefficient(coefficients.cd_exact[i],
                                                    coefficients.cn_exact[i], gain);
  }
}

}  // namespace polepath
