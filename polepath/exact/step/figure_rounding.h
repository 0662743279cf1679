// The figures of the step-response page as they are decided: values known by balls that
// refining tightens, rounded to the page's formats (never exactly a rational where one is asked:
// a crossing or turning time is transcendental, and so is a value of y there), the times at
// which y crosses a level, and the round numbers of the picture's time axis.
#pragma once

#include "polepath/exact/rounding.h"
#include "polepath/exact/step/time_search.h"
#include "polepath/step/step_page.h"

namespace polepath::exact::step {

using polepath::step::Figure;
using polepath::step::FigureForm;
using polepath::step::PercentFigure;

// `-`, a rational rounded to its figure, and part / whole in percent rounded to its.
Figure dash();
Figure exact_figure(const fmpq_t q);
PercentFigure exact_percent(const fmpq_t part, const fmpq_t whole);

// A value known by balls that `refine` tightens (spans halved, the precision raised); never
// exactly a rational where it is asked (a crossing or turning time is transcendental, and so
// is a value of y there).
template <typename BallOf, typename Refine>
class Computed : public ExactReal {
 public:
  Computed(BallOf ball_of, Refine refine) : ball_of_(ball_of), refine_(refine) {}
  void ball(arb_t out) override { ball_of_(out); }
  bool refine() override { return refine_(); }
  bool equals(const fmpq_t) override { return false; }

 private:
  BallOf ball_of_;
  Refine refine_;
};

// A figure of the page from such a value, rounded by `round` to its format; `not decided`
// where that is not done by the deadline.
template <typename FigureType, typename Shown, typename BallOf, typename Refine>
FigureType rounded_by(bool (*round)(ExactReal&, const Deadline&, Shown&), BallOf ball_of,
                      Refine refine, const Deadline& deadline) {
  Computed<BallOf, Refine> value(ball_of, refine);
  Shown shown;
  if (!round(value, deadline, shown)) return {};
  return {FigureForm::kValue, shown};
}

// "##.###^^^^" and "####.###".
template <typename BallOf, typename Refine>
Figure rounded(BallOf ball_of, Refine refine, const Deadline& deadline) {
  return rounded_by<Figure, ShownValue>(&round_value, ball_of, refine, deadline);
}
template <typename BallOf, typename Refine>
PercentFigure rounded_percent(BallOf ball_of, Refine refine, const Deadline& deadline) {
  return rounded_by<PercentFigure, ShownAngle>(&round_angle, ball_of, refine, deadline);
}

// The double nearest to a ball's midpoint: where to draw.
double midpoint_of(const arb_t x);

// A time of the response: exactly 0, or in a span that refining a zero of `g` halves.
struct Moment {
  bool known = false;  // found and simple
  bool zero = false;   // exactly 0
  Span span;
  const TimeFunction* g = nullptr;

  void ball(arb_t out) const {
    if (zero) {
      arb_zero(out);
    } else {
      span.ball(out);
    }
  }
  // The span's ends are exact: halving it tightens the time, and refine_zero raises the
  // precision where a sign asks for it.
  bool refine() { return zero || refine_zero(*g, span, 4); }
};

// Where g has its first (or last) zero on (0, T], into `m`; false when not decided. No zero at
// all leaves m unknown, `any` false, and returns true.
bool find_zero(const TimeFunction& g, const arf_t T, bool first, const Deadline& deadline,
               Moment& m, bool& any);

// q * numerator / denominator, exactly.
void scaled(fmpq_t out, const fmpq_t q, slong numerator, slong denominator);

// The first round number (1, 2 or 5 times a power of ten) at or past q > 0.
void round_at_or_past(fmpq_t out, const fmpq_t q);

// Tend from a value x > 0 known by balls: the round number at or past it, decided when both
// ends of the ball give the same one, or when x is exactly the round number the ball holds.
template <typename BallOf, typename Refine, typename Equals>
bool round_number_past(BallOf ball_of, Refine refine, Equals equals, const Deadline& deadline,
                       fmpq_t out) {
  Arb x;
  Arf bound;
  Fmpq low, high, a, b;
  for (;;) {
    if (deadline.passed()) return false;
    ball_of(x.v);
    arb_get_lbound_arf(bound.v, x.v, ARF_PREC_EXACT);
    if (arf_sgn(bound.v) > 0 && arb_is_finite(x.v)) {
      arf_get_fmpq(low.v, bound.v);
      arb_get_ubound_arf(bound.v, x.v, ARF_PREC_EXACT);
      arf_get_fmpq(high.v, bound.v);
      round_at_or_past(a.v, low.v);
      round_at_or_past(b.v, high.v);
      if (fmpq_equal(a.v, b.v)) {
        fmpq_set(out, a.v);
        return true;
      }
      if (equals(a.v)) {
        fmpq_set(out, a.v);
        return true;
      }
    }
    if (!refine()) return false;
  }
}

}  // namespace polepath::exact::step
