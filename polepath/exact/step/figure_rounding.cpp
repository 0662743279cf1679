#include "polepath/exact/step/figure_rounding.h"

namespace polepath::exact::step {

Figure dash() {
  return {FigureForm::kDash, {}};
}

PercentFigure exact_percent(const fmpq_t part, const fmpq_t whole) {
  Fmpq percent;
  fmpq_div(percent.v, part, whole);
  fmpq_mul_si(percent.v, percent.v, 100);
  return {FigureForm::kValue, shown_angle(percent.v)};
}

Figure exact_figure(const fmpq_t q) {
  return {FigureForm::kValue, shown_value(q)};
}

double midpoint_of(const arb_t x) {
  return arf_get_d(arb_midref(x), ARF_RND_NEAR);
}

namespace {

// The first or last zero of g on (0, T].
class OneZero final : public ZeroVisitor {
 public:
  bool visit(const FoundZero& zero) override {
    found = true;
    first = zero;
    return false;
  }
  bool found = false;
  FoundZero first;
};

}  // namespace

// Where g has its first (or last) zero on (0, T], into `m`; false when not decided. No zero at
// all leaves m unknown and returns true.
bool find_zero(const TimeFunction& g, const arf_t T, bool first, const Deadline& deadline,
               Moment& m, bool& any) {
  OneZero visitor;
  if (!scan_zeros(g, T, first, visitor, deadline)) return false;
  any = visitor.found;
  if (!any) return true;
  if (!visitor.first.simple) return false;
  m.known = true;
  m.span = visitor.first.span;
  m.g = &g;
  return true;
}

void scaled(fmpq_t out, const fmpq_t q, slong numerator, slong denominator) {
  Fmpq ratio;
  fmpq_set_si(ratio.v, numerator, static_cast<ulong>(denominator));
  fmpq_mul(out, q, ratio.v);
}

// The first round number (1, 2 or 5 times a power of ten) at or past q > 0.
void round_at_or_past(fmpq_t out, const fmpq_t q) {
  // 10^e <= q < 10^(e+1), from the sizes of numerator and denominator, then exactly.
  const slong bits =
      static_cast<slong>(fmpz_bits(fmpq_numref(q))) - static_cast<slong>(fmpz_bits(fmpq_denref(q)));
  slong e = static_cast<slong>(static_cast<double>(bits) * 0.30102999566398120) - 1;
  Fmpq power, next;
  const auto set_power = [&](fmpq_t p, slong exponent) {
    Fmpz ten;
    fmpz_ui_pow_ui(ten.v, 10, static_cast<ulong>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0) {
      fmpq_set_fmpz(p, ten.v);
    } else {
      fmpq_one(p);
      fmpq_div_fmpz(p, p, ten.v);
    }
  };
  set_power(power.v, e);
  while (fmpq_cmp(power.v, q) > 0) set_power(power.v, --e);
  for (;;) {
    set_power(next.v, e + 1);
    if (fmpq_cmp(next.v, q) > 0) break;
    ++e;
    fmpq_set(power.v, next.v);
  }
  static constexpr int kSteps[] = {1, 2, 5, 10};
  for (int step : kSteps) {
    fmpq_mul_si(out, power.v, step);
    if (fmpq_cmp(out, q) >= 0) return;
  }
}

}  // namespace polepath::exact::step
