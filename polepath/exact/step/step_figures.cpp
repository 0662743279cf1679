/*
 * Fills the step-response page for a closed loop: it settles what the loop's status alone decides,
 * forms the response's terms, and then takes one path for an unstable status and another for a
 * loop with figures. Each path finds times and extremes as spans or balls and rounds them to the
 * page's formats, or leaves a figure undecided where the deadline or a bounded search ends first.
 * The figures come before the axes, because Tend derives from them, and the axes come before the
 * samples, which read the axis limits from the page. Exact rationals are used wherever a value is
 * one, since the ball rounding cannot settle a rational that falls on a rounding boundary.
 */
#include "polepath/exact/step/step_figures.h"

#include "polepath/exact/step/figure_rounding.h"
#include "polepath/exact/step/picture_axes.h"
#include "polepath/exact/step/step_terms.h"
#include "polepath/exact/step/time_search.h"

namespace polepath::exact::step {

namespace {

using polepath::step::StepPage;

// `count` periods of an oscillation of angular frequency w: 2 pi count / w.
void periods_of(arb_t x, ulong count, const arb_t w, slong precision) {
  // x is overwritten before w is read, so the two must be different balls. With count = 10 and w =
  // 2 the result is 20 pi / 2, about 31.4.
  arb_const_pi(x, precision);
  arb_mul_ui(x, x, 2 * count, precision);
  arb_div(x, x, w, precision);
}

// Works out the figures for one page. It owns nothing: the members refer into the caller's
// PageWork, which must outlive it. One public method is called per page, and each path through
// them that reaches a horizon ends with fill_axes and then fill_samples.
class StepFigures {
 public:
  explicit StepFigures(PageWork& work)
      : work_(work),
        loop_(work.loop),
        terms_(work.terms),
        deadline_(work.deadline),
        page_(work.page) {}

  void unstable_or_on_axis();
  void stable();

 private:
  void zero_final();
  // sign * y(0+), exactly.
  void at_zero_plus(fmpq_t out, int sign) const {
    fmpq_set(out, loop_.markov[0].v);
    if (sign < 0) fmpq_neg(out, out);
  }
  void constant_response();

  PageWork& work_;
  const ClosedLoop& loop_;
  // Refined in place and shared by the figures: raising the precision for one tightens the roots
  // read by the next. The lambdas therefore read the roots and precision() afresh on each call
  // instead of keeping a copy.
  StepTerms& terms_;
  const Deadline& deadline_;
  StepPage& page_;
};

// Picks the root that governs the picture, corrects the status from the signs found, and derives
// Tend from that root. No final value, rise or settling is written, since the output does not
// settle.
void StepFigures::unstable_or_on_axis() {
  // The fastest growth, or the slowest oscillation on the axis.
  int right = -1;
  int slowest_axis = -1;
  // Entry 0 is not a root of the loop: a count of 1 is the constant response, so the search starts
  // at 1.
  for (int i = 1; i < terms_.root_count(); ++i) {
    bool decided = true;
    const int sign = terms_.real_part_sign(i, decided);
    if (!decided) {
      page_.status = StepStatus::kNotDecided;
      return;
    }
    // arb_gt holds only when the balls lie apart, so a conjugate with the same real part does not
    // replace the root already chosen.
    if (sign > 0 &&
        (right < 0 || arb_gt(acb_realref(terms_.root(i)), acb_realref(terms_.root(right))))) {
      right = i;
    }
    // A real root with real part 0 is s = 0 itself. It has no period, so it is not a candidate
    // here and leads to the last branch below.
    if (sign == 0 && !terms_.is_real(i) &&
        (slowest_axis < 0 ||
         arb_lt(acb_imagref(terms_.root(i)), acb_imagref(terms_.root(slowest_axis))))) {
      slowest_axis = i;
    }
  }
  // The status on entry may say unstable for both cases; only a root strictly to the right keeps
  // it so.
  page_.status = right >= 0 ? StepStatus::kUnstable : StepStatus::kOnAxis;
  Fmpq tend;
  bool known = false;
  if (right >= 0) {
    // 5 time constants of the fastest growth (a rise by e^5), or ten periods of its
    // oscillation where they are shorter; 20 pi / w is never a rational.
    const bool oscillates = !terms_.is_real(right);
    const auto periods = [&](arb_t x) {
      periods_of(x, 10, acb_imagref(terms_.root(right)), terms_.precision());
    };
    const auto ball_of = [&](arb_t x) {
      arb_ui_div(x, 5, acb_realref(terms_.root(right)), terms_.precision());
      if (oscillates) {
        Arb p;
        periods(p.v);
        arb_min(x, x, p.v, terms_.precision());
      }
    };
    // x equals r when 5 / Re p = r, that is when the root lies on Re s = 5 / r, and the ten
    // periods are longer than r. For p = 1 + 10i the two candidates are 5 and about 6.28, so x is
    // exactly 5. A ball around 5 could have ends that round to 5 and 10 at any precision, and only
    // this test ends the search.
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
      // on_vertical sets `decided`, so it has to stay on the left of the &&. An undecided answer
      // counts as not equal, and the search goes on refining.
      return terms_.on_vertical(right, line.v, decided) && decided;
    };
    known = round_number_past(
        ball_of, [&] { return terms_.raise_precision(); }, equals, deadline_, tend.v);
  } else if (slowest_axis >= 0) {
    // Three periods of the slowest oscillation: 6 pi / w is never a rational.
    const auto ball_of = [&](arb_t x) {
      periods_of(x, 3, acb_imagref(terms_.root(slowest_axis)), terms_.precision());
    };
    known = round_number_past(
        ball_of, [&] { return terms_.raise_precision(); }, [](const fmpq_t) { return false; },
        deadline_, tend.v);
  } else {
    // Only s = 0 on the axis: the other roots' settling, as for a stable loop.
    known = slowest_horizon(work_, tend.v);
  }
  // Where to draw when no round number was decided; the Tend figure itself then stays undecided.
  double at = 10;
  if (known) at = fmpq_get_d(tend.v);
  fill_axes(work_, tend.v, known, at, false);
  fill_samples(work_);
}

// Without roots the response is a single step, so each figure is a rational and no time search is
// run. `zero` is never assigned: a new Fmpq is 0.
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
  // The PeakY figure shows the magnitude |f|, while the drawing position keeps the sign. For f =
  // -2 the figure is 2 and the mark sits at -2.
  page_.peak_y_at = page_.final_at;
  fill_axes(work_, one.v, true, 1, true);
  fill_samples(work_);
}

// Handles a final value of 0, where percentages of |f| and a 2 % band have no meaning, so those
// figures are dashes. What remains is the largest |y|, its time, and a Tend that shows both the
// peak and the decay.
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
  // There is no |f| to take a fraction of, so the tail bound is only asked to be below infinity;
  // the loop then moves T out as needed.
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
    // A winner must beat both the other sign on (0, T] and the bound on all that follows T. With
    // 0.8 above, 0.3 below and a tail bound of 1.5 nothing is decided and T doubles; once the
    // bound has dropped to 0.2, the 0.8 wins. Equal extremes of both signs never pass, and the
    // peak stays undecided after 64 rounds.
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
    // extreme_value gives sign * y, so multiplying by the sign again yields y itself for drawing.
    page_.peak_y_at = sign * midpoint_of(v.v);
    winner.span.ball(v.v);
    page_.peak_t_at = midpoint_of(v.v);
    page_.has_peak = true;
    // Tend: twice the peak time, and the slowest root's settling.
    Fmpq slow;
    // Without a simple peak time there is no span to narrow down, so Tend stays undecided and the
    // picture uses the fallback.
    if (slowest_horizon(work_, slow.v) && winner.simple) {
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
  fill_axes(work_, tend.v, tend_known, at, false);
  fill_samples(work_);
}

// Works with z = s y, where s is the sign of the final value f, so that the searches can take the
// final value as positive. The horizon T0 is found first because rise, settling and undershoot are
// searched only up to it; the overshoot search starts there and may go further. The peak is chosen
// from the two extremes, and Tend from the peak and the settling.
void StepFigures::stable() {
  page_.status = StepStatus::kFigures;
  if (terms_.root_count() == 1) {
    constant_response();
    return;
  }
  // Has to come before the rest: the levels below are multiples of |f| and the percentages divide
  // by it.
  if (fmpq_is_zero(loop_.final_value.v)) {
    zero_final();
    return;
  }
  // For f = -2, s is -1 and |f| is 2, so y = -2.2 becomes z = 2.2, an overshoot of 10 %.
  const int s = fmpq_sgn(loop_.final_value.v);
  Fmpq F;
  fmpq_abs(F.v, loop_.final_value.v);
  page_.final_value = exact_figure(loop_.final_value.v);
  page_.final_at = fmpq_get_d(loop_.final_value.v);
  page_.has_final = true;
  // T0: beyond it y stays within 1 % of |f| of the final value.
  Fmpq hundredth;
  // 1 % lies strictly inside the 2 % band, so no band edge is crossed after T0, and z is by then
  // past both rise levels.
  scaled(hundredth.v, F.v, 1, 100);
  Arf T0, below;
  {
    Arb b;
    arb_set_fmpq(b.v, hundredth.v, terms_.precision());
    // Rounded down, so the level handed to tail_time is never above |f| / 100.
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
  // Each function is zero where z meets its level. A Moment refers to its function by pointer when
  // it is refined, so these four must live until the last figure and Tend are done.
  const TimeFunction g10(terms_, loop_, 0, s, level10.v), g90(terms_, loop_, 0, s, level90.v);
  const TimeFunction ghi(terms_, loop_, 0, s, band_hi.v), glo(terms_, loop_, 0, s, band_lo.v);
  Moment t10, t90;
  bool rise_known = horizon;
  const auto first_reach = [&](const TimeFunction& g, const fmpq_t level, Moment& m) {
    // A jump at t = 0 may already meet the level. With y(0+) = 0.5 and f = 1 the 10 % time is
    // exactly 0, and only the 90 % time is searched for.
    if (fmpq_cmp(zplus.v, level) >= 0) {
      m.known = true;
      m.zero = true;
      return true;
    }
    bool any = false;
    // find_zero also returns true when it has shown that there is no zero, so `any` must be
    // checked before the time is used.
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
  // Takes the last crossing of each band edge separately; the response settles at the later of the
  // two.
  bool settle_known = horizon && find_zero(ghi, T0.v, false, deadline_, up, any_up) &&
                      find_zero(glo, T0.v, false, deadline_, down, any_down);
  if (settle_known) {
    // z ends inside the band and crosses neither edge, so it has been inside since just after 0
    // and the settling time is exactly 0.
    if (!any_up && !any_down) {
      settle.known = true;
      settle.zero = true;
    } else if (any_up != any_down) {
      settle = any_up ? up : down;
    } else {
      // The later of two zeros of different functions: their spans part.
      for (;;) {
        // z cannot be 1.02 |f| and 0.98 |f| at the same time, so the two zeros differ and halving
        // the spans separates them in the end. Until then neither can be called the later one.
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
  // The sign is that of y - f for large t, and multiplying by s turns it into that of z - |f|.
  // With f = -2 and y approaching from above, the sign is 1 and s is -1, so z nears 2 from below.
  const bool inside = eventual_known && eventual * s < 0;
  Arf T, tail;
  arf_set(T.v, T0.v);
  for (int round = 0; horizon && round < 64 && !high_known; ++round) {
    // Past this time z stays below |f|, so only a T at or beyond it lets the search on (0, T] rule
    // out a later value above |f|.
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
    // Nothing after T can exceed |f| plus the tail bound, so a larger value found up to T is the
    // overall maximum.
    if (arb_gt(v.v, bound.v)) {
      high_known = true;
    } else if (inside) {
      if (arb_lt(v.v, limit.v)) {
        high_known = true;
        // The least upper bound is |f| but no time reaches it. That gives an overshoot of 0, a
        // dash for PeakT, and |f| itself for PeakY.
        high_is_limit = true;
      } else if (arb_gt(v.v, limit.v)) {
        high_known = true;
      } else {
        // The balls of the maximum and |f| overlap, so neither case is shown and the overshoot
        // stays undecided.
        break;
      }
    } else {
      // z may still rise above |f| later, so the search is repeated on twice the range, where the
      // tail bound is taken from the new T.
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
  } else if (high.at == ExtremeAt::kZeroPlus) {
    // (s y(0+) - |f|)/|f| * 100, exactly.
    Fmpq excess;
    at_zero_plus(excess.v, s);
    fmpq_sub(excess.v, excess.v, F.v);
    // y(0+) is a rational, and a percentage on a rounding boundary would never be decided from
    // balls. For y(0+) = 1.5 and f = 1 this gives exactly 50.
    page_.overshoot = exact_percent(excess.v, F.v);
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
    // The sign of the largest -z is settled before any percentage is formed. A ball that reaches 0
    // without being strictly negative is accepted only at 0+; elsewhere the extreme is refined
    // until its sign shows.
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
    } else if (low.at == ExtremeAt::kZeroPlus) {
      Fmpq under;
      // With f = 1 and y(0+) = -0.25 this is 0.25, an undershoot of exactly 25 %.
      at_zero_plus(under.v, -s);
      page_.undershoot = exact_percent(under.v, F.v);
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
    // Compares max z, or |f| where it is only approached, with max -z, refining both until they
    // part. Equal magnitudes never part, and PeakT and PeakY then stay undecided.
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
        // When the upper side is |f| it is known exactly, so only the lower extreme is refined.
        peak = -1;
      } else if (deadline_.passed() || !(high_is_limit || refine_high()) || !refine_low()) {
        break;
      }
    }
  }
  // Null when the peak is undecided or only approached, so refine_winner, which dereferences it,
  // may be called only for a peak of 1 or -1.
  Extreme* winner = peak == 1 ? &high : (peak == -1 ? &low : nullptr);
  const int winner_sign = peak == -1 ? -s : s;
  const auto refine_winner = [&] { return refine_extreme(terms_, loop_, winner_sign, *winner); };
  if (peak == 0) {
    page_.peak_t = {};
    page_.peak_y = {};
  } else if (peak == 2) {
    // No time reaches |f|, so there is no peak to mark and has_peak is left unset.
    page_.peak_t = dash();
    page_.peak_y = exact_figure(F.v);
    page_.peak_y_at = page_.final_at;
  } else {
    if (winner->at == ExtremeAt::kZeroPlus) {
      Fmpq size;
      at_zero_plus(size.v, winner_sign);
      page_.peak_y = exact_figure(size.v);
    } else {
      page_.peak_y =
          rounded([&](arb_t out) { extreme_value(out, terms_, loop_, winner_sign, *winner); },
                  refine_winner, deadline_);
    }
    if (winner->at == ExtremeAt::kZeroPlus) {
      Fmpq zero;
      page_.peak_t = exact_figure(zero.v);
    } else if (winner->simple) {
      page_.peak_t = rounded([&](arb_t out) { winner->span.ball(out); }, refine_winner, deadline_);
    } else {
      // A peak that is not simple gives no decided time, yet the middle of its span is still used
      // below to place the mark.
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
  // A peak that is only approached counts as time 0 here, so it puts no demand on Tend.
  const bool peak_zero = peak == 2 || (winner != nullptr && winner->at == ExtremeAt::kZeroPlus);
  if (settle_known &&
      (peak == 2 || (winner != nullptr && (winner->simple || winner->at != ExtremeAt::kInside)))) {
    if (settle_zero && peak_zero) {
      tend_known = slowest_horizon(work_, tend.v);
    } else {
      // x = max(1.5 Settle, 2 PeakT). With a settling time of 1.2 and a peak at 0.7 the candidates
      // are 1.8 and 1.4, and Tend becomes 2. A settling time of 0 gives a zero ball, which leaves
      // the peak alone to decide.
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
    // Tend is undecided, so the same rule is applied to the midpoints for drawing only; 1 stands
    // in when neither time is positive.
    at = 2 * page_.peak_t_at > 1.5 * page_.settle_at ? 2 * page_.peak_t_at : 1.5 * page_.settle_at;
    if (!(at > 0)) at = 1;
  }
  fill_axes(work_, tend.v, tend_known, at, true);
  fill_samples(work_);
}

}  // namespace

// Resets the page and takes the loop's status as a starting point, which the later steps may
// replace. Statuses without a response return at once with their figures left in the reset state.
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
      // Only the count is set: the response is 0 throughout, and the samples stay as the reset
      // left them.
      page.sample_count = samples_taken(samples);
      return;
    }
    case StepStatus::kFigures:
    case StepStatus::kUnstable:
    case StepStatus::kOnAxis:
      break;
  }
  StepTerms terms;
  // The terms must be formed before StepFigures reads a root or a tail bound. A failure here
  // leaves the whole page undecided, not just single figures.
  if (!terms.form(loop.num.v, loop.den.v, loop.markov.data(), kMarkovCount, deadline)) {
    page.status = StepStatus::kNotDecided;
    return;
  }
  // Holds references to the local terms and the caller's page, so it is valid only within this
  // call.
  PageWork work{loop, terms, samples, deadline, page};
  StepFigures figures(work);
  if (loop.status == StepStatus::kUnstable) {
    figures.unstable_or_on_axis();
  } else {
    figures.stable();
  }
}

}  // namespace polepath::exact::step
