#include "polepath/exact/step/step_figures.h"

#include <cmath>

#include "polepath/exact/rounding.h"
#include "polepath/exact/step/step_terms.h"
#include "polepath/exact/step/time_search.h"

namespace polepath::exact::step {

namespace {

using polepath::step::Figure;
using polepath::step::FigureForm;
using polepath::step::PercentFigure;
using polepath::step::StepPage;

Figure dash() {
  return {FigureForm::kDash, {}};
}

Figure exact_figure(const fmpq_t q) {
  return {FigureForm::kValue, shown_value(q)};
}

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

template <typename BallOf, typename Refine>
Figure rounded(BallOf ball_of, Refine refine, const Deadline& deadline) {
  Computed<BallOf, Refine> value(ball_of, refine);
  ShownValue shown;
  if (!round_value(value, deadline, shown)) return {};
  return {FigureForm::kValue, shown};
}

template <typename BallOf, typename Refine>
PercentFigure rounded_percent(BallOf ball_of, Refine refine, const Deadline& deadline) {
  Computed<BallOf, Refine> value(ball_of, refine);
  ShownAngle shown;
  if (!round_angle(value, deadline, shown)) return {};
  return {FigureForm::kValue, shown};
}

double midpoint_of(const arb_t x) {
  return arf_get_d(arb_midref(x), ARF_RND_NEAR);
}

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

class StepFigures {
 public:
  StepFigures(const ClosedLoop& loop, StepTerms& terms, int samples, const Deadline& deadline,
              StepPage& page)
      : loop_(loop), terms_(terms), samples_(samples), deadline_(deadline), page_(page) {}

  void unstable_or_on_axis();
  void stable();

 private:
  void zero_final();
  void constant_response();
  // Tend at or past 5/|sigma| of the slowest root (real part sigma < 0); 1 without roots.
  bool slowest_horizon(fmpq_t out);
  void axes(const fmpq_t tend, bool tend_known, double tend_at, bool with_band);
  void sample();

  const ClosedLoop& loop_;
  StepTerms& terms_;
  int samples_;
  const Deadline& deadline_;
  StepPage& page_;
};

bool StepFigures::slowest_horizon(fmpq_t out) {
  if (terms_.root_count() <= 1) {
    fmpq_one(out);
    return true;
  }
  // x = 5 / |max Re p|.
  const auto ball_of = [&](arb_t x) {
    Arb re;
    arb_set(x, acb_realref(terms_.root(1)));
    for (int i = 2; i < terms_.root_count(); ++i) {
      arb_max(x, x, acb_realref(terms_.root(i)), terms_.precision());
    }
    arb_neg(x, x);
    arb_ui_div(x, 5, x, terms_.precision());
  };
  const auto refine = [&] { return terms_.raise_precision(); };
  // x = R exactly when a root lies on Re s = -5/R and every other root left of it or on it.
  const auto equals = [&](const fmpq_t r) {
    Fmpq line;
    fmpq_set_si(line.v, -5, 1);
    fmpq_div(line.v, line.v, r);
    Arb at;
    arb_set_fmpq(at.v, line.v, terms_.precision());
    bool on_any = false;
    for (int i = 1; i < terms_.root_count(); ++i) {
      bool decided = true;
      const bool on = terms_.on_vertical(i, line.v, decided);
      if (!decided) return false;
      if (on) {
        on_any = true;
      } else if (!arb_lt(acb_realref(terms_.root(i)), at.v)) {
        return false;
      }
    }
    return on_any;
  };
  return round_number_past(ball_of, refine, equals, deadline_, out);
}

void StepFigures::sample() {
  const int n = samples_ < 2
                    ? 0
                    : (samples_ > polepath::step::kMaxStepSamples ? polepath::step::kMaxStepSamples
                                                                  : samples_);
  page_.sample_count = 0;
  if (n == 0) return;
  // The picture's frame is one of floats: axes beyond the float range, or a range of outputs
  // that no float tells apart, have no picture.
  const float tend = static_cast<float>(page_.tend_at);
  const float low = static_cast<float>(page_.ymin_at);
  const float high = static_cast<float>(page_.ymax_at);
  if (!(std::isfinite(tend) && tend > 0 && std::isfinite(low) && std::isfinite(high) &&
        low < high)) {
    page_.has_peak = page_.has_settle = false;
    return;
  }
  Arb t, y;
  Arf at;
  arf_set_d(at.v, page_.tend_at);
  for (int i = 0; i < n; ++i) {
    if (deadline_.passed() && i > 0) {
      // Past the deadline the rest of the curve is left out rather than the page held.
      break;
    }
    if (i == 0) {
      page_.samples[0] = fmpq_get_d(loop_.markov[0].v);
    } else {
      arb_set_arf(t.v, at.v);
      arb_mul_si(t.v, t.v, i, 2 * terms_.precision());
      arb_div_si(t.v, t.v, n - 1, 2 * terms_.precision());
      terms_.derivative(y.v, t.v, 0);
      page_.samples[i] = midpoint_of(y.v);
    }
    if (!std::isfinite(page_.samples[i])) {
      page_.sample_count = 0;
      return;
    }
    page_.sample_count = i + 1;
  }
}

// Ymin and Ymax over [0, Tend]: the smallest and largest y (0 at t = 0 included), with the
// final value's band where there is one, widened by a tenth of their difference.
void StepFigures::axes(const fmpq_t tend, bool tend_known, double tend_at, bool with_band) {
  page_.tend_at = tend_at;
  page_.tend = tend_known ? exact_figure(tend) : Figure{};
  Arf T;
  if (tend_known) {
    arf_set_d(T.v, 0);
    Arb b;
    arb_set_fmpq(b.v, tend, 4 * kFirstPrecision);
    arf_set(T.v, arb_midref(b.v));
    arb_get_ubound_arf(T.v, b.v, 4 * kFirstPrecision);
  } else {
    arf_set_d(T.v, tend_at);
  }
  Extreme top, bottom;
  const bool top_known = find_largest(terms_, loop_, 1, T.v, deadline_, top);
  const bool bottom_known = find_largest(terms_, loop_, -1, T.v, deadline_, bottom);
  // The band and 0, exactly.
  Fmpq band_hi, band_lo, size;
  fmpq_zero(band_hi.v);
  fmpq_zero(band_lo.v);
  if (with_band) {
    fmpq_abs(size.v, loop_.final_value.v);
    scaled(size.v, size.v, 1, 50);
    fmpq_add(band_hi.v, loop_.final_value.v, size.v);
    fmpq_sub(band_lo.v, loop_.final_value.v, size.v);
    if (fmpq_sgn(band_hi.v) < 0) fmpq_zero(band_hi.v);
    if (fmpq_sgn(band_lo.v) > 0) fmpq_zero(band_lo.v);
  }
  // hi = max(top, band_hi), lo = min(-bottom, band_lo), as balls.
  const auto hi_of = [&](arb_t out) {
    Arb b;
    arb_set_fmpq(b.v, band_hi.v, terms_.precision());
    extreme_value(out, terms_, loop_, 1, top);
    arb_max(out, out, b.v, terms_.precision());
  };
  const auto lo_of = [&](arb_t out) {
    Arb b;
    arb_set_fmpq(b.v, band_lo.v, terms_.precision());
    extreme_value(out, terms_, loop_, -1, bottom);
    arb_neg(out, out);
    arb_min(out, out, b.v, terms_.precision());
  };
  const auto refine = [&] {
    return refine_extreme(terms_, loop_, 1, top) && refine_extreme(terms_, loop_, -1, bottom);
  };
  // (11 hi - lo)/10 and (11 lo - hi)/10.
  const auto widened = [&](arb_t out, bool upper) {
    Arb hi, lo;
    hi_of(hi.v);
    lo_of(lo.v);
    arb_mul_si(out, upper ? hi.v : lo.v, 11, terms_.precision());
    arb_sub(out, out, upper ? lo.v : hi.v, terms_.precision());
    arb_div_si(out, out, 10, terms_.precision());
  };
  Arb v;
  if (top_known && bottom_known) {
    const bool top_exact = top.at == ExtremeAt::kZeroPlus;
    const bool bottom_exact = bottom.at == ExtremeAt::kZeroPlus;
    // Where both ends are exact (0+, the band), so are the axes; otherwise balls decide.
    Arb hv, lv;
    hi_of(hv.v);
    lo_of(lv.v);
    if ((top_exact || arb_is_exact(hv.v)) && (bottom_exact || arb_is_exact(lv.v)) &&
        arb_is_exact(hv.v) && arb_is_exact(lv.v)) {
      Fmpq h, l, w;
      arf_get_fmpq(h.v, arb_midref(hv.v));
      arf_get_fmpq(l.v, arb_midref(lv.v));
      fmpq_mul_si(w.v, h.v, 11);
      fmpq_sub(w.v, w.v, l.v);
      scaled(w.v, w.v, 1, 10);
      page_.ymax = exact_figure(w.v);
      fmpq_mul_si(w.v, l.v, 11);
      fmpq_sub(w.v, w.v, h.v);
      scaled(w.v, w.v, 1, 10);
      page_.ymin = exact_figure(w.v);
    } else {
      page_.ymax = rounded([&](arb_t out) { widened(out, true); }, refine, deadline_);
      page_.ymin = rounded([&](arb_t out) { widened(out, false); }, refine, deadline_);
    }
    widened(v.v, true);
    page_.ymax_at = midpoint_of(v.v);
    widened(v.v, false);
    page_.ymin_at = midpoint_of(v.v);
  } else {
    page_.ymax = {};
    page_.ymin = {};
  }
  if (!(page_.ymax_at > page_.ymin_at)) {
    page_.ymax_at = page_.ymin_at + 1;
  }
}

void StepFigures::unstable_or_on_axis() {
  // The fastest growth, or the slowest oscillation on the axis.
  int right = -1;
  bool on_axis = terms_.multiplicity(0) > 1;
  int slowest_axis = -1;
  for (int i = 1; i < terms_.root_count(); ++i) {
    bool decided = true;
    const int sign = terms_.real_part_sign(i, decided);
    if (!decided) {
      page_.status = StepStatus::kNotDecided;
      return;
    }
    if (sign > 0 &&
        (right < 0 || arb_gt(acb_realref(terms_.root(i)), acb_realref(terms_.root(right))))) {
      right = i;
    }
    if (sign == 0) {
      on_axis = true;
      if (!terms_.is_real(i) &&
          (slowest_axis < 0 ||
           arb_lt(acb_imagref(terms_.root(i)), acb_imagref(terms_.root(slowest_axis))))) {
        slowest_axis = i;
      }
    }
  }
  page_.status = right >= 0 ? StepStatus::kUnstable : StepStatus::kOnAxis;
  (void)on_axis;
  Fmpq tend;
  bool known = false;
  if (right >= 0) {
    // 5 time constants of the fastest growth (a rise by e^5), or ten periods of its
    // oscillation where they are shorter; 20 pi / w is never a rational.
    const bool oscillates = !terms_.is_real(right);
    const auto periods = [&](arb_t x) {
      arb_const_pi(x, terms_.precision());
      arb_mul_ui(x, x, 20, terms_.precision());
      arb_div(x, x, acb_imagref(terms_.root(right)), terms_.precision());
    };
    const auto ball_of = [&](arb_t x) {
      arb_ui_div(x, 5, acb_realref(terms_.root(right)), terms_.precision());
      if (oscillates) {
        Arb p;
        periods(p.v);
        arb_min(x, x, p.v, terms_.precision());
      }
    };
    const auto equals = [&](const fmpq_t r) {
      Fmpq line;
      fmpq_set_si(line.v, 5, 1);
      fmpq_div(line.v, line.v, r);
      if (oscillates) {
        Arb p, at;
        periods(p.v);
        arb_set_fmpq(at.v, r, terms_.precision());
        if (!arb_gt(p.v, at.v)) return false;
      }
      bool decided = true;
      return terms_.on_vertical(right, line.v, decided) && decided;
    };
    known = round_number_past(
        ball_of, [&] { return terms_.raise_precision(); }, equals, deadline_, tend.v);
  } else if (slowest_axis >= 0) {
    // Three periods of the slowest oscillation: 6 pi / w is never a rational.
    const auto ball_of = [&](arb_t x) {
      arb_const_pi(x, terms_.precision());
      arb_mul_ui(x, x, 6, terms_.precision());
      arb_div(x, x, acb_imagref(terms_.root(slowest_axis)), terms_.precision());
    };
    known = round_number_past(
        ball_of, [&] { return terms_.raise_precision(); }, [](const fmpq_t) { return false; },
        deadline_, tend.v);
  } else {
    // Only s = 0 on the axis: the other roots' settling, as for a stable loop.
    known = slowest_horizon(tend.v);
  }
  double at = 10;
  if (known) at = fmpq_get_d(tend.v);
  axes(tend.v, known, at, false);
  sample();
}

void StepFigures::constant_response() {
  // y = T(0) for every t > 0: reached at once and never left.
  Fmpq size, zero, one;
  fmpq_abs(size.v, loop_.final_value.v);
  page_.final_value = exact_figure(loop_.final_value.v);
  page_.rise = exact_figure(zero.v);
  page_.peak_t = exact_figure(zero.v);
  page_.peak_y = exact_figure(size.v);
  page_.overshoot = {FigureForm::kValue, {}};
  page_.undershoot = {FigureForm::kValue, {}};
  page_.settle = exact_figure(zero.v);
  fmpq_one(one.v);
  page_.final_at = fmpq_get_d(loop_.final_value.v);
  page_.has_final = true;
  page_.has_peak = true;
  page_.peak_y_at = page_.final_at;
  axes(one.v, true, 1, true);
  sample();
}

void StepFigures::zero_final() {
  // y(t) -> 0: the largest |y| is reached, at a time the tail bound brackets.
  Fmpq zero;
  page_.final_value = exact_figure(zero.v);
  page_.has_final = true;
  page_.rise = dash();
  page_.overshoot = {FigureForm::kDash, {}};
  page_.undershoot = {FigureForm::kDash, {}};
  page_.settle = dash();
  Arf T, infinite;
  arf_pos_inf(infinite.v);
  bool found = terms_.tail_time(T.v, infinite.v);
  Extreme up, down, winner;
  int sign = 1;
  bool decided = false;
  Arf tail;
  for (int round = 0; found && round < 64 && !decided; ++round) {
    if (!find_largest(terms_, loop_, 1, T.v, deadline_, up) ||
        !find_largest(terms_, loop_, -1, T.v, deadline_, down) || !terms_.tail_bound(tail.v, T.v)) {
      break;
    }
    Arb a, b, bound;
    extreme_value(a.v, terms_, loop_, 1, up);
    extreme_value(b.v, terms_, loop_, -1, down);
    arb_set_arf(bound.v, tail.v);
    if (arb_gt(a.v, b.v) && arb_gt(a.v, bound.v)) {
      winner = up;
      sign = 1;
      decided = true;
    } else if (arb_gt(b.v, a.v) && arb_gt(b.v, bound.v)) {
      winner = down;
      sign = -1;
      decided = true;
    } else {
      arf_mul_2exp_si(T.v, T.v, 1);
    }
  }
  Fmpq tend;
  bool tend_known = false;
  Arb v;
  if (decided) {
    const auto refine = [&] { return refine_extreme(terms_, loop_, sign, winner); };
    page_.peak_y = rounded([&](arb_t out) { extreme_value(out, terms_, loop_, sign, winner); },
                           refine, deadline_);
    page_.peak_t = winner.simple
                       ? rounded([&](arb_t out) { winner.span.ball(out); }, refine, deadline_)
                       : Figure{};
    extreme_value(v.v, terms_, loop_, sign, winner);
    page_.peak_y_at = sign * midpoint_of(v.v);
    winner.span.ball(v.v);
    page_.peak_t_at = midpoint_of(v.v);
    page_.has_peak = true;
    // Tend: twice the peak time, and the slowest root's settling.
    Fmpq slow;
    if (slowest_horizon(slow.v) && winner.simple) {
      Arb s;
      arb_set_fmpq(s.v, slow.v, terms_.precision());
      const auto ball_of = [&](arb_t x) {
        winner.span.ball(x);
        arb_mul_2exp_si(x, x, 1);
        Arb limit;
        arb_set_fmpq(limit.v, slow.v, terms_.precision());
        arb_max(x, x, limit.v, terms_.precision());
      };
      // x is the slowest root's round number exactly where twice the peak time is below it.
      const auto equals = [&](const fmpq_t r) {
        Arb twice;
        winner.span.ball(twice.v);
        arb_mul_2exp_si(twice.v, twice.v, 1);
        return fmpq_equal(r, slow.v) && arb_lt(twice.v, s.v);
      };
      tend_known = round_number_past(ball_of, refine, equals, deadline_, tend.v);
    }
  } else {
    page_.peak_t = {};
    page_.peak_y = {};
  }
  double at = 10;
  if (tend_known) at = fmpq_get_d(tend.v);
  axes(tend.v, tend_known, at, false);
  sample();
}

void StepFigures::stable() {
  page_.status = StepStatus::kFigures;
  if (terms_.root_count() == 1) {
    constant_response();
    return;
  }
  if (fmpq_is_zero(loop_.final_value.v)) {
    zero_final();
    return;
  }
  const int s = fmpq_sgn(loop_.final_value.v);
  Fmpq F;
  fmpq_abs(F.v, loop_.final_value.v);
  page_.final_value = exact_figure(loop_.final_value.v);
  page_.final_at = fmpq_get_d(loop_.final_value.v);
  page_.has_final = true;
  // T0: beyond it y stays within 1 % of |f| of the final value.
  Fmpq hundredth;
  scaled(hundredth.v, F.v, 1, 100);
  Arf T0, below;
  {
    Arb b;
    arb_set_fmpq(b.v, hundredth.v, terms_.precision());
    arb_get_lbound_arf(below.v, b.v, terms_.precision());
  }
  const bool horizon = terms_.tail_time(T0.v, below.v);
  Fmpq zplus;
  fmpq_mul_si(zplus.v, loop_.markov[0].v, s);
  // Rise: the first times z = s y reaches 10 % and 90 % of |f|.
  Fmpq level10, level90, band_hi, band_lo;
  scaled(level10.v, F.v, 1, 10);
  scaled(level90.v, F.v, 9, 10);
  scaled(band_hi.v, F.v, 51, 50);
  scaled(band_lo.v, F.v, 49, 50);
  const TimeFunction g10(terms_, loop_, 0, s, level10.v), g90(terms_, loop_, 0, s, level90.v);
  const TimeFunction ghi(terms_, loop_, 0, s, band_hi.v), glo(terms_, loop_, 0, s, band_lo.v);
  Moment t10, t90;
  bool rise_known = horizon;
  const auto first_reach = [&](const TimeFunction& g, const fmpq_t level, Moment& m) {
    if (fmpq_cmp(zplus.v, level) >= 0) {
      m.known = true;
      m.zero = true;
      return true;
    }
    bool any = false;
    return find_zero(g, T0.v, true, deadline_, m, any) && any;
  };
  rise_known = rise_known && first_reach(g10, level10.v, t10) && first_reach(g90, level90.v, t90);
  if (!rise_known) {
    page_.rise = {};
  } else if (t10.zero && t90.zero) {
    Fmpq zero;
    page_.rise = exact_figure(zero.v);
  } else {
    page_.rise = rounded(
        [&](arb_t out) {
          Arb a;
          t90.ball(out);
          t10.ball(a.v);
          arb_sub(out, out, a.v, terms_.precision());
        },
        [&] { return t90.refine() && t10.refine(); }, deadline_);
  }
  // Settle: the last time |y - f| is 2 % of |f|.
  Moment up, down, settle;
  bool any_up = false, any_down = false;
  bool settle_known = horizon && find_zero(ghi, T0.v, false, deadline_, up, any_up) &&
                      find_zero(glo, T0.v, false, deadline_, down, any_down);
  if (settle_known) {
    if (!any_up && !any_down) {
      settle.known = true;
      settle.zero = true;
    } else if (any_up != any_down) {
      settle = any_up ? up : down;
    } else {
      // The later of two zeros of different functions: their spans part.
      for (;;) {
        if (arf_cmp(up.span.lo(), down.span.hi()) > 0) {
          settle = up;
          break;
        }
        if (arf_cmp(down.span.lo(), up.span.hi()) > 0) {
          settle = down;
          break;
        }
        if (deadline_.passed() || !up.refine() || !down.refine()) {
          settle_known = false;
          break;
        }
      }
    }
  }
  if (!settle_known) {
    page_.settle = {};
  } else if (settle.zero) {
    Fmpq zero;
    page_.settle = exact_figure(zero.v);
  } else {
    page_.settle =
        rounded([&](arb_t out) { settle.ball(out); }, [&] { return settle.refine(); }, deadline_);
    Arb v;
    settle.ball(v.v);
    page_.settle_at = midpoint_of(v.v);
    page_.has_settle = true;
  }
  // The largest z over t > 0: a turning point (or 0+) above |f| + the tail's bound, or |f|
  // approached as t grows where z stays below |f| from some time on.
  Extreme high;
  bool high_known = false, high_is_limit = false;
  int eventual = 0;
  Arf eventual_from;
  const bool eventual_known = terms_.eventual_sign(eventual, eventual_from.v);
  const bool inside = eventual_known && eventual * s < 0;
  Arf T, tail;
  arf_set(T.v, T0.v);
  for (int round = 0; horizon && round < 64 && !high_known; ++round) {
    if (inside && arf_cmp(T.v, eventual_from.v) < 0) {
      arf_set(T.v, eventual_from.v);
    }
    if (!find_largest(terms_, loop_, s, T.v, deadline_, high) || !terms_.tail_bound(tail.v, T.v)) {
      break;
    }
    Arb v, limit, bound;
    extreme_value(v.v, terms_, loop_, s, high);
    arb_set_fmpq(limit.v, F.v, terms_.precision());
    arb_set_arf(bound.v, tail.v);
    arb_add(bound.v, bound.v, limit.v, terms_.precision());
    if (arb_gt(v.v, bound.v)) {
      high_known = true;
    } else if (inside) {
      if (arb_lt(v.v, limit.v)) {
        high_known = true;
        high_is_limit = true;
      } else if (arb_gt(v.v, limit.v)) {
        high_known = true;
      } else {
        break;
      }
    } else {
      arf_mul_2exp_si(T.v, T.v, 1);
    }
  }
  // The largest of -z over (0, T0]: beyond T0, z stays above 0.98 |f|.
  Extreme low;
  const bool low_known = horizon && find_largest(terms_, loop_, -s, T0.v, deadline_, low);
  const auto refine_high = [&] { return refine_extreme(terms_, loop_, s, high); };
  const auto refine_low = [&] { return refine_extreme(terms_, loop_, -s, low); };
  const auto high_value = [&](arb_t out) { extreme_value(out, terms_, loop_, s, high); };
  const auto low_value = [&](arb_t out) { extreme_value(out, terms_, loop_, -s, low); };
  // OS %: (max z - |f|)/|f| * 100, 0 where z only approaches |f|.
  const auto percent_of = [&](arb_t out, arb_t v) {
    Arb size;
    arb_set_fmpq(size.v, F.v, terms_.precision());
    arb_div(out, v, size.v, terms_.precision());
    arb_mul_ui(out, out, 100, terms_.precision());
  };
  if (!high_known) {
    page_.overshoot = {};
  } else if (high_is_limit) {
    page_.overshoot = {FigureForm::kValue, {}};
  } else {
    page_.overshoot = rounded_percent(
        [&](arb_t out) {
          Arb v, size;
          high_value(v.v);
          arb_set_fmpq(size.v, F.v, terms_.precision());
          arb_sub(v.v, v.v, size.v, terms_.precision());
          percent_of(out, v.v);
        },
        refine_high, deadline_);
  }
  // US %: max(0, max -z)/|f| * 100; -z at 0+ is exactly -s y(0+).
  bool low_positive = false;
  if (!low_known) {
    page_.undershoot = {};
  } else {
    Arb v;
    bool sign_known = false;
    for (int round = 0; round < 64 && !sign_known; ++round) {
      low_value(v.v);
      if (arb_is_positive(v.v)) {
        low_positive = true;
        sign_known = true;
      } else if (arb_is_nonpositive(v.v) &&
                 (arb_is_negative(v.v) || low.at == ExtremeAt::kZeroPlus)) {
        sign_known = true;
      } else if (deadline_.passed() || !refine_low()) {
        break;
      }
    }
    if (!sign_known) {
      page_.undershoot = {};
    } else if (!low_positive) {
      page_.undershoot = {FigureForm::kValue, {}};
    } else {
      page_.undershoot = rounded_percent(
          [&](arb_t out) {
            Arb w;
            low_value(w.v);
            percent_of(out, w.v);
          },
          refine_low, deadline_);
    }
  }
  // PeakY: the larger of max z and max -z, and where it is first reached.
  int peak = 0;  // 1: max z reached; 2: |f| approached only; -1: max -z
  if (high_known && low_known) {
    for (int round = 0; round < 64 && peak == 0; ++round) {
      Arb a, b;
      if (high_is_limit) {
        arb_set_fmpq(a.v, F.v, terms_.precision());
      } else {
        high_value(a.v);
      }
      low_value(b.v);
      if (arb_gt(a.v, b.v)) {
        peak = high_is_limit ? 2 : 1;
      } else if (arb_gt(b.v, a.v)) {
        peak = -1;
      } else if (deadline_.passed() || !(high_is_limit || refine_high()) || !refine_low()) {
        break;
      }
    }
  }
  Extreme* winner = peak == 1 ? &high : (peak == -1 ? &low : nullptr);
  const int winner_sign = peak == -1 ? -s : s;
  const auto refine_winner = [&] { return refine_extreme(terms_, loop_, winner_sign, *winner); };
  if (peak == 0) {
    page_.peak_t = {};
    page_.peak_y = {};
  } else if (peak == 2) {
    page_.peak_t = dash();
    page_.peak_y = exact_figure(F.v);
    page_.peak_y_at = page_.final_at;
  } else {
    page_.peak_y =
        rounded([&](arb_t out) { extreme_value(out, terms_, loop_, winner_sign, *winner); },
                refine_winner, deadline_);
    if (winner->at == ExtremeAt::kZeroPlus) {
      Fmpq zero;
      page_.peak_t = exact_figure(zero.v);
    } else if (winner->simple) {
      page_.peak_t = rounded([&](arb_t out) { winner->span.ball(out); }, refine_winner, deadline_);
    } else {
      page_.peak_t = {};
    }
    Arb v;
    extreme_value(v.v, terms_, loop_, winner_sign, *winner);
    page_.peak_y_at = winner_sign * midpoint_of(v.v);
    winner->span.ball(v.v);
    page_.peak_t_at = winner->at == ExtremeAt::kZeroPlus ? 0 : midpoint_of(v.v);
    page_.has_peak = true;
  }
  // Tend: the round number at or past 1.5 Settle and 2 PeakT; the slowest root's where both
  // are 0.
  Fmpq tend;
  bool tend_known = false;
  const bool settle_zero = settle_known && settle.zero;
  const bool peak_zero = peak == 2 || (winner != nullptr && winner->at == ExtremeAt::kZeroPlus);
  if (settle_known &&
      (peak == 2 || (winner != nullptr && (winner->simple || winner->at != ExtremeAt::kInside)))) {
    if (settle_zero && peak_zero) {
      tend_known = slowest_horizon(tend.v);
    } else {
      const auto ball_of = [&](arb_t x) {
        Arb p;
        settle.ball(x);
        arb_mul_ui(x, x, 3, terms_.precision());
        arb_mul_2exp_si(x, x, -1);
        if (!peak_zero) {
          winner->span.ball(p.v);
          arb_mul_2exp_si(p.v, p.v, 1);
          arb_max(x, x, p.v, terms_.precision());
        }
      };
      const auto refine = [&] { return settle.refine() && (peak_zero || refine_winner()); };
      tend_known = round_number_past(
          ball_of, refine, [](const fmpq_t) { return false; }, deadline_, tend.v);
    }
  }
  double at = 0;
  if (tend_known) {
    at = fmpq_get_d(tend.v);
  } else {
    at = 2 * page_.peak_t_at > 1.5 * page_.settle_at ? 2 * page_.peak_t_at : 1.5 * page_.settle_at;
    if (!(at > 0)) at = 1;
  }
  axes(tend.v, tend_known, at, true);
  sample();
}

}  // namespace

void fill_step_page(const ClosedLoop& loop, int samples, const Deadline& deadline, StepPage& page) {
  page = {};
  page.status = loop.status;
  page.hidden_unstable = loop.hidden_unstable;
  switch (loop.status) {
    case StepStatus::kNoLoop:
    case StepStatus::kImproper:
    case StepStatus::kNotDecided:
      return;
    case StepStatus::kZeroOutput: {
      Fmpq zero, one;
      fmpq_one(one.v);
      page.final_value = exact_figure(zero.v);
      page.tend = exact_figure(one.v);
      // A zero range, widened to -1 .. 1.
      fmpq_set_si(one.v, -1, 1);
      page.ymin = exact_figure(one.v);
      fmpq_one(one.v);
      page.ymax = exact_figure(one.v);
      page.has_final = true;
      const int n =
          samples < 2 ? 0
                      : (samples > polepath::step::kMaxStepSamples ? polepath::step::kMaxStepSamples
                                                                   : samples);
      page.sample_count = n;
      return;
    }
    case StepStatus::kFigures:
    case StepStatus::kUnstable:
    case StepStatus::kOnAxis:
      break;
  }
  StepTerms terms;
  if (!terms.form(loop.num.v, loop.den.v, loop.markov.data(), kMarkovCount, deadline)) {
    page.status = StepStatus::kNotDecided;
    return;
  }
  StepFigures figures(loop, terms, samples, deadline, page);
  if (loop.status == StepStatus::kUnstable) {
    figures.unstable_or_on_axis();
  } else {
    figures.stable();
  }
}

}  // namespace polepath::exact::step
