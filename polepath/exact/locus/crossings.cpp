#include "polepath/exact/locus/crossings.h"

#include <gmpxx.h>

#include <array>
#include <utility>

#include "polepath/exact/elimination.h"
#include "polepath/exact/locus/axis_gains.h"
#include "rational/hurwitz.h"

namespace polepath::exact {

namespace {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LandmarkPage;
using landmarks::LineForm;

// A gain at which the roots of D + K N may cross into or out of the left half-plane: a
// rational (the origin's gain, the gain at which the degree drops) or a crossing's gain.
struct Critical {
  bool rational = true;
  Fmpq value;      // when rational
  int point = -1;  // else the index in crossings.points
  ShownValue shown;
};

inline constexpr int kMaxCritical = kMaxRootDegree + 2;

void swap_critical(Critical& a, Critical& b) {
  std::swap(a.rational, b.rational);
  fmpq_swap(a.value.v, b.value.v);
  std::swap(a.point, b.point);
  std::swap(a.shown, b.shown);
}

// The gains of the crossings, compared exactly.
class GainOrder {
 public:
  GainOrder(Crossings& crossings, const Deadline& deadline)
      : crossings_(crossings), deadline_(deadline) {}

  // -1, 0 or +1 as a is below, equal to or above b; 2 when not decided by the deadline.
  int compare(const Critical& a, const Critical& b) {
    if (a.rational && b.rational) return fmpq_cmp(a.value.v, b.value.v);
    if (a.rational) return -compare_with_rational(b, a.value.v);
    if (b.rational) return compare_with_rational(a, b.value.v);
    return compare_crossings(a, b);
  }

  // The ball of a crossing's gain.
  void ball(const Critical& c, arb_t out) { gain(c).ball(out); }
  bool refine() { return crossings_.set.refine(deadline_); }

 private:
  GainAtRoot gain(const Critical& c) {
    return GainAtRoot(crossings_.set, crossings_.points.points[c.point].root,
                      crossings_.ray.above.v, crossings_.ray.below.v, deadline_);
  }

  // The crossing's gain against a rational q: by balls, equality by the exact test.
  int compare_with_rational(const Critical& c, const fmpq_t q) {
    GainAtRoot k = gain(c);
    Arb x;
    bool tested = false;
    for (;;) {
      k.ball(x.v);
      Arb qb;
      arb_set_fmpq(qb.v, q, crossings_.set.precision());
      if (arb_lt(x.v, qb.v)) return -1;
      if (arb_gt(x.v, qb.v)) return 1;
      if (!tested) {
        tested = true;
        if (k.equals(q)) return 0;
      }
      if (!refine()) return 2;
    }
  }

  // Two crossings' gains: by balls, and where they stay close, by which root of the
  // polynomial of all crossing gains each is.
  int compare_crossings(const Critical& a, const Critical& b) {
    GainAtRoot ka = gain(a), kb = gain(b);
    Arb xa, xb;
    for (int round = 0;; ++round) {
      ka.ball(xa.v);
      kb.ball(xb.v);
      if (arb_lt(xa.v, xb.v)) return -1;
      if (arb_gt(xa.v, xb.v)) return 1;
      if (round >= 2) {
        const slong ia = value_index(a), ib = value_index(b);
        if (ia < 0 || ib < 0) return 2;
        if (ia == ib) return 0;
      }
      if (!refine()) return 2;
    }
  }

  slong value_index(const Critical& c) {
    if (!values_made_) {
      values_made_ = true;
      FmpzPoly minus_above, values;
      fmpz_poly_neg(minus_above.v, crossings_.ray.above.v);
      values_ok_ = values_polynomial(values.v, crossings_.ray.points.v, minus_above.v,
                                     crossings_.ray.below.v, deadline_) &&
                   values_.isolate(values.v, deadline_);
    }
    if (!values_ok_) return -1;
    RatioAtRoot k(crossings_.set, crossings_.points.points[c.point].root, crossings_.ray.above.v,
                  crossings_.ray.below.v, deadline_);
    return identify(values_, k, deadline_);
  }

  Crossings& crossings_;
  const Deadline& deadline_;
  bool values_made_ = false;
  bool values_ok_ = false;
  RootSet values_;
};

// Whether D + q N is Hurwitz, exactly.
bool stable_at(const TypedSystem& system, const fmpq_t q) {
  FmpqPoly p;
  fmpq_poly_scalar_mul_fmpq(p.v, system.n.v, q);
  fmpq_poly_add(p.v, p.v, system.d.v);
  std::array<mpq_class, rational::kMaxHurwitzDegree + 1> c{};
  const slong length = fmpq_poly_length(p.v);
  Fmpq coefficient;
  for (slong k = 0; k < length && k <= rational::kMaxHurwitzDegree; ++k) {
    fmpq_poly_get_coeff_fmpq(coefficient.v, p.v, k);
    fmpq_get_mpq(c[k].get_mpq_t(), coefficient.v);
  }
  return rational::is_hurwitz(std::span<const mpq_class>(c.data(), static_cast<size_t>(length)));
}

// The ends of a critical gain's ball (its value when rational); false while the ball is not
// finite (the crossing's |N(jw)|^2 not yet told from 0).
bool bounds(GainOrder& order, const Critical& c, fmpq_t low, fmpq_t high) {
  if (c.rational) {
    fmpq_set(low, c.value.v);
    fmpq_set(high, c.value.v);
    return true;
  }
  Arb x;
  order.ball(c, x.v);
  return set_ends(x.v, low, high);
}

// A rational strictly between the critical gains a < b: the simplest one in the middle half
// of the gap between their balls, tightened until there is a gap.
bool gain_between(GainOrder& order, const Critical& a, const Critical& b, fmpq_t out) {
  Fmpq a_low, a_high, b_low, b_high;
  while (!bounds(order, a, a_low.v, a_high.v) || !bounds(order, b, b_low.v, b_high.v) ||
         fmpq_cmp(a_high.v, b_low.v) >= 0) {
    if (!order.refine()) return false;
  }
  set_simplest_inside(out, a_high.v, b_low.v);
  return true;
}

// A whole number below (above false) or above every gain of c.
bool gain_beyond(GainOrder& order, const Critical& c, bool above, fmpq_t out) {
  Fmpq low, high;
  while (!bounds(order, c, low.v, high.v)) {
    if (!order.refine()) return false;
  }
  Fmpz whole;
  if (above) {
    fmpz_cdiv_q(whole.v, fmpq_numref(high.v), fmpq_denref(high.v));
    fmpz_add_ui(whole.v, whole.v, 1);
  } else {
    fmpz_fdiv_q(whole.v, fmpq_numref(low.v), fmpq_denref(low.v));
    fmpz_sub_ui(whole.v, whole.v, 1);
  }
  fmpz_set(fmpq_numref(out), whole.v);
  fmpz_one(fmpq_denref(out));
  return true;
}

}  // namespace

void find_crossings(Crossings& c, const TypedSystem& system, const Deadline& deadline) {
  c.origin = !fmpz_is_zero(system.nz.v->coeffs);
  if (c.origin) {
    fmpq_set_fmpz_frac(c.origin_gain.v, system.dz.v->coeffs, system.nz.v->coeffs);
    fmpq_neg(c.origin_gain.v, c.origin_gain.v);
  }
  // Not isolated: the crossings and the stable gains say not decided.
  if (!affords(deadline, system, kProductUnits)) return;
  Fmpq zero;
  form_ray(c.ray, system, zero.v);
  if (c.ray.along) return;
  find_ray_points(c.ray, c.set, deadline, c.points);
}

void add_crossing_lines(LandmarkPage& page, const Crossings& c, const TypedSystem& system,
                        const Deadline& deadline) {
  if (c.ray.along) {
    add_axis_gain_lines(page, system, deadline);
    return;
  }
  Landmark line;
  line.kind = LandmarkKind::kCrossing;
  if (c.origin) {
    line.k = shown_value(c.origin_gain.v);
    line.place.k = nearest_double(c.origin_gain.v);
    add_line(page, line);
  }
  if (!c.points.isolated) {
    add_line(page, undecided_line(LandmarkKind::kCrossing));
    return;
  }
  for (int i = 0; i < c.points.count; ++i) {
    const RayPoint& p = c.points.points[i];
    if (!p.decided) {
      add_line(page, undecided_line(LandmarkKind::kCrossing));
      continue;
    }
    line.x = {};
    line.y = p.y;
    line.k = p.k;
    line.place = p.place;
    add_line(page, line);
  }
}

void add_stable_lines_without_locus(LandmarkPage& page, const TypedSystem& system) {
  if (fmpq_poly_is_zero(system.g.v)) return;
  // g is monic: n0 and d0 are the leading coefficients of N and D (0 for a zero one).
  Fmpq n0, d0, gain;
  if (!fmpq_poly_is_zero(system.n.v)) {
    fmpq_poly_get_coeff_fmpq(n0.v, system.n.v, fmpq_poly_degree(system.n.v));
  }
  if (!fmpq_poly_is_zero(system.d.v)) {
    fmpq_poly_get_coeff_fmpq(d0.v, system.d.v, fmpq_poly_degree(system.d.v));
  }
  if (!fmpq_is_zero(n0.v)) {
    fmpq_div(gain.v, d0.v, n0.v);
    fmpq_neg(gain.v, gain.v);
  }
  // Any gain but the one where D + K N vanishes tells whether g is Hurwitz.
  Fmpq q;
  fmpq_add_si(q.v, gain.v, 1);
  Landmark line;
  line.kind = LandmarkKind::kStable;
  if (!stable_at(system, q.v)) {
    line.form = LineForm::kNone;
    add_line(page, line);
    return;
  }
  line.low_infinite = true;
  line.high_infinite = fmpq_is_zero(n0.v);
  line.high = shown_value(gain.v);
  add_line(page, line);
  if (fmpq_is_zero(n0.v)) return;
  line.low_infinite = false;
  line.low = line.high;
  line.high_infinite = true;
  line.high = {};
  add_line(page, line);
}

void add_stable_lines(LandmarkPage& page, const TypedSystem& system, Crossings& c,
                      const Deadline& deadline) {
  Landmark none;
  none.kind = LandmarkKind::kStable;
  none.form = LineForm::kNone;
  // Every point of the axis a root for some K: no gain puts all roots to the left.
  if (c.ray.along) {
    add_line(page, none);
    return;
  }
  if (!c.points.isolated) {
    add_line(page, undecided_line(LandmarkKind::kStable));
    return;
  }
  std::array<Critical, kMaxCritical> gains;
  int count = 0;
  if (c.origin) {
    fmpq_set(gains[count].value.v, c.origin_gain.v);
    gains[count].shown = shown_value(c.origin_gain.v);
    count++;
  }
  const slong dn = fmpq_poly_degree(system.n.v), dd = fmpq_poly_degree(system.d.v);
  if (dn >= dd) {
    // The degree of D + K N drops at K = -lead(D)/lead(N), or at 0 when deg N > deg D.
    Fmpq lead;
    fmpq_zero(gains[count].value.v);
    if (dn == dd) {
      fmpq_poly_get_coeff_fmpq(gains[count].value.v, system.d.v, dd);
      fmpq_poly_get_coeff_fmpq(lead.v, system.n.v, dn);
      fmpq_div(gains[count].value.v, gains[count].value.v, lead.v);
      fmpq_neg(gains[count].value.v, gains[count].value.v);
    }
    gains[count].shown = shown_value(gains[count].value.v);
    count++;
  }
  for (int i = 0; i < c.points.count; ++i) {
    if (!c.points.points[i].decided) {
      add_line(page, undecided_line(LandmarkKind::kStable));
      return;
    }
    gains[count].rational = false;
    gains[count].point = i;
    gains[count].shown = c.points.points[i].k;
    count++;
  }
  // In ascending order, each gain once.
  GainOrder order(c, deadline);
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0; --j) {
      const int cmp = order.compare(gains[j - 1], gains[j]);
      if (cmp == 2) {
        add_line(page, undecided_line(LandmarkKind::kStable));
        return;
      }
      if (cmp <= 0) break;
      swap_critical(gains[j - 1], gains[j]);
    }
  }
  int distinct = 0;
  for (int i = 0; i < count; ++i) {
    if (distinct > 0 && order.compare(gains[distinct - 1], gains[i]) == 0) continue;
    if (distinct != i) swap_critical(gains[distinct], gains[i]);
    distinct++;
  }
  // Each interval decided at one gain inside it.
  bool any = false;
  for (int i = 0; i <= distinct; ++i) {
    Fmpq q;
    bool found = true;
    if (distinct == 0) {
      fmpq_zero(q.v);
    } else if (i == 0) {
      found = gain_beyond(order, gains[0], false, q.v);
    } else if (i == distinct) {
      found = gain_beyond(order, gains[distinct - 1], true, q.v);
    } else {
      found = gain_between(order, gains[i - 1], gains[i], q.v);
    }
    if (!found) {
      add_line(page, undecided_line(LandmarkKind::kStable));
      return;
    }
    if (deadline.passed()) {
      add_line(page, undecided_line(LandmarkKind::kStable));
      return;
    }
    if (!stable_at(system, q.v)) continue;
    Landmark line;
    line.kind = LandmarkKind::kStable;
    line.low_infinite = i == 0;
    line.high_infinite = i == distinct;
    if (i > 0) line.low = gains[i - 1].shown;
    if (i < distinct) line.high = gains[i].shown;
    add_line(page, line);
    any = true;
  }
  if (!any) add_line(page, none);
}

}  // namespace polepath::exact
