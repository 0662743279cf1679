#include "polepath/exact/step/picture_axes.h"

#include <cmath>

#include "polepath/exact/step/figure_rounding.h"

namespace polepath::exact::step {

bool slowest_horizon(PageWork& w, fmpq_t out) {
  if (w.terms.root_count() <= 1) {
    fmpq_one(out);
    return true;
  }
  // x = 5 / |max Re p|.
  const auto ball_of = [&](arb_t x) {
    arb_set(x, acb_realref(w.terms.root(1)));
    for (int i = 2; i < w.terms.root_count(); ++i) {
      arb_max(x, x, acb_realref(w.terms.root(i)), w.terms.precision());
    }
    arb_neg(x, x);
    arb_ui_div(x, 5, x, w.terms.precision());
  };
  const auto refine = [&] { return w.terms.raise_precision(); };
  // x = R exactly when a root lies on Re s = -5/R and every other root left of it or on it.
  const auto equals = [&](const fmpq_t r) {
    Fmpq line;
    fmpq_set_si(line.v, -5, 1);
    fmpq_div(line.v, line.v, r);
    Arb at;
    arb_set_fmpq(at.v, line.v, w.terms.precision());
    bool on_any = false;
    for (int i = 1; i < w.terms.root_count(); ++i) {
      bool decided = true;
      const bool on = w.terms.on_vertical(i, line.v, decided);
      if (!decided) return false;
      if (on) {
        on_any = true;
      } else if (!arb_lt(acb_realref(w.terms.root(i)), at.v)) {
        return false;
      }
    }
    return on_any;
  };
  return round_number_past(ball_of, refine, equals, w.deadline, out);
}

int samples_taken(int asked) {
  if (asked < 2) return 0;
  return asked > polepath::step::kMaxStepSamples ? polepath::step::kMaxStepSamples : asked;
}

void fill_samples(PageWork& w) {
  const int n = samples_taken(w.samples);
  w.page.sample_count = 0;
  if (n == 0) return;
  // The picture's frame is one of floats: axes beyond the float range, or a range of outputs
  // that no float tells apart, have no picture.
  const float tend = static_cast<float>(w.page.tend_at);
  const float low = static_cast<float>(w.page.ymin_at);
  const float high = static_cast<float>(w.page.ymax_at);
  if (!(std::isfinite(tend) && tend > 0 && std::isfinite(low) && std::isfinite(high) &&
        low < high)) {
    w.page.has_peak = w.page.has_settle = false;
    return;
  }
  Arb t, y;
  Arf at;
  arf_set_d(at.v, w.page.tend_at);
  for (int i = 0; i < n; ++i) {
    if (w.deadline.passed() && i > 0) {
      // Past the deadline the rest of the curve is left out rather than the page held.
      break;
    }
    if (i == 0) {
      w.page.samples[0] = fmpq_get_d(w.loop.markov[0].v);
    } else {
      arb_set_arf(t.v, at.v);
      arb_mul_si(t.v, t.v, i, 2 * w.terms.precision());
      arb_div_si(t.v, t.v, n - 1, 2 * w.terms.precision());
      w.terms.derivative(y.v, t.v, 0);
      w.page.samples[i] = midpoint_of(y.v);
    }
    if (!std::isfinite(w.page.samples[i])) {
      w.page.sample_count = 0;
      return;
    }
    w.page.sample_count = i + 1;
  }
}

namespace {

// The end of the output range above (sign 1) or below (sign -1): the larger of s y at the
// extreme and of s times the band's edge, exactly in `out` where that is a rational: the
// extreme's is where it is s y(0+), the band's where the extreme lies strictly inside it.
// False where the extreme's value, never a rational, is the end (or that is not decided).
bool exact_end(PageWork& w, int sign, Extreme& e, const fmpq_t band, fmpq_t out) {
  Fmpq edge;
  fmpq_set(edge.v, band);
  if (sign < 0) fmpq_neg(edge.v, edge.v);
  Arb value, limit;
  for (int round = 0; round < 64 && !w.deadline.passed(); ++round) {
    if (e.at == ExtremeAt::kZeroPlus) {
      fmpq_set(out, w.loop.markov[0].v);
      if (sign < 0) fmpq_neg(out, out);
      if (fmpq_cmp(edge.v, out) > 0) fmpq_set(out, edge.v);
    } else {
      extreme_value(value.v, w.terms, w.loop, sign, e);
      arb_set_fmpq(limit.v, edge.v, w.terms.precision());
      if (arb_gt(value.v, limit.v)) return false;
      if (!arb_lt(value.v, limit.v)) {
        if (!refine_extreme(w.terms, w.loop, sign, e)) return false;
        continue;
      }
      fmpq_set(out, edge.v);
    }
    if (sign < 0) fmpq_neg(out, out);
    return true;
  }
  return false;
}

}  // namespace

void fill_axes(PageWork& w, const fmpq_t tend, bool tend_known, double tend_at, bool with_band) {
  w.page.tend_at = tend_at;
  w.page.tend = tend_known ? exact_figure(tend) : Figure{};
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
  const bool top_known = find_largest(w.terms, w.loop, 1, T.v, w.deadline, top);
  const bool bottom_known = find_largest(w.terms, w.loop, -1, T.v, w.deadline, bottom);
  // The band and 0, exactly.
  Fmpq band_hi, band_lo, size;
  fmpq_zero(band_hi.v);
  fmpq_zero(band_lo.v);
  if (with_band) {
    fmpq_abs(size.v, w.loop.final_value.v);
    scaled(size.v, size.v, 1, 50);
    fmpq_add(band_hi.v, w.loop.final_value.v, size.v);
    fmpq_sub(band_lo.v, w.loop.final_value.v, size.v);
    if (fmpq_sgn(band_hi.v) < 0) fmpq_zero(band_hi.v);
    if (fmpq_sgn(band_lo.v) > 0) fmpq_zero(band_lo.v);
  }
  // hi = max(top, band_hi), lo = min(-bottom, band_lo), as balls.
  const auto hi_of = [&](arb_t out) {
    Arb b;
    arb_set_fmpq(b.v, band_hi.v, w.terms.precision());
    extreme_value(out, w.terms, w.loop, 1, top);
    arb_max(out, out, b.v, w.terms.precision());
  };
  const auto lo_of = [&](arb_t out) {
    Arb b;
    arb_set_fmpq(b.v, band_lo.v, w.terms.precision());
    extreme_value(out, w.terms, w.loop, -1, bottom);
    arb_neg(out, out);
    arb_min(out, out, b.v, w.terms.precision());
  };
  const auto refine = [&] {
    return refine_extreme(w.terms, w.loop, 1, top) && refine_extreme(w.terms, w.loop, -1, bottom);
  };
  // (11 hi - lo)/10 and (11 lo - hi)/10.
  const auto widened = [&](arb_t out, bool upper) {
    Arb hi, lo;
    hi_of(hi.v);
    lo_of(lo.v);
    arb_mul_si(out, upper ? hi.v : lo.v, 11, w.terms.precision());
    arb_sub(out, out, upper ? lo.v : hi.v, w.terms.precision());
    arb_div_si(out, out, 10, w.terms.precision());
  };
  Arb v;
  if (top_known && bottom_known) {
    // Each end exactly where it is a rational (y(0+), the band or 0); both so, the axes are
    // rationals rounded exactly, else balls decide (a value of y at a turning point or at Tend
    // is never a rational, and so neither is the axis).
    Fmpq h, l, edge;
    const bool hi_exact = exact_end(w, 1, top, band_hi.v, h.v);
    const bool lo_exact = exact_end(w, -1, bottom, band_lo.v, l.v);
    if (hi_exact && lo_exact) {
      fmpq_mul_si(edge.v, h.v, 11);
      fmpq_sub(edge.v, edge.v, l.v);
      scaled(edge.v, edge.v, 1, 10);
      w.page.ymax = exact_figure(edge.v);
      fmpq_mul_si(edge.v, l.v, 11);
      fmpq_sub(edge.v, edge.v, h.v);
      scaled(edge.v, edge.v, 1, 10);
      w.page.ymin = exact_figure(edge.v);
    } else {
      w.page.ymax = rounded([&](arb_t out) { widened(out, true); }, refine, w.deadline);
      w.page.ymin = rounded([&](arb_t out) { widened(out, false); }, refine, w.deadline);
    }
    widened(v.v, true);
    w.page.ymax_at = midpoint_of(v.v);
    widened(v.v, false);
    w.page.ymin_at = midpoint_of(v.v);
  } else {
    w.page.ymax = {};
    w.page.ymin = {};
  }
  if (!(w.page.ymax_at > w.page.ymin_at)) {
    w.page.ymax_at = w.page.ymin_at + 1;
  }
}

}  // namespace polepath::exact::step
