#include "polepath/exact/locus/axis_gains.h"

#include <array>
#include <utility>

#include "polepath/exact/root_set.h"
#include "polepath/exact/rounding.h"
#include "polepath/landmarks/landmark_order.h"

namespace polepath::exact {

namespace {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LandmarkPage;
using landmarks::LineForm;

// A gain as the page shows it, or an infinity: -1 below every gain, +1 above.
struct Gain {
  int infinity = 0;
  ShownValue value;
};

Gain infinite(int sign) {
  return {sign < 0 ? -1 : 1, {}};
}

Gain finite(const ShownValue& v) {
  return {0, v};
}

// Rounding keeps the order of values, so that the least and greatest of the shown gains are
// the shown least and greatest gains.
int compare(const Gain& a, const Gain& b) {
  if (a.infinity != b.infinity) return a.infinity < b.infinity ? -1 : 1;
  return a.infinity != 0 ? 0 : landmarks::compare_values(a.value, b.value);
}

// The least and the greatest gain of a piece, of the values taken so far.
struct Range {
  bool started = false;
  Gain low, high;

  void take(const Gain& g) {
    if (!started || compare(g, low) < 0) low = g;
    if (!started || compare(g, high) > 0) high = g;
    started = true;
  }
};

// A piece between two poles holds at least one point where K turns or vanishes, or ends at 0
// or at infinity: at most one piece more than the poles.
inline constexpr int kMaxPieces = kMaxRootDegree + 1;

// p(jw) = E(-x), x = w^2, for an even p(s) = E(s^2).
void set_on_axis(fmpz_poly_t out, const fmpz_poly_t p) {
  fmpz_poly_zero(out);
  Fmpz c;
  for (slong k = 0; k <= fmpz_poly_degree(p); k += 2) {
    fmpz_poly_get_coeff_fmpz(c.v, p, k);
    if ((k / 2) % 2 == 1) fmpz_neg(c.v, c.v);
    fmpz_poly_set_coeff_fmpz(out, k / 2, c.v);
  }
}

// The sign of K = -P(t)/Q(t) at a rational t where neither vanishes.
int sign_at(const fmpz_poly_t p, const fmpz_poly_t q, const fmpq_t t) {
  Fmpq a, b;
  fmpz_poly_evaluate_fmpq(a.v, p, t);
  fmpz_poly_evaluate_fmpq(b.v, q, t);
  return -fmpq_sgn(a.v) * fmpq_sgn(b.v);
}

// A gain that is a rational: -a / b.
Gain ratio_gain(const fmpz_t a, const fmpz_t b) {
  Fmpq k;
  fmpq_set_fmpz_frac(k.v, a, b);
  fmpq_neg(k.v, k.v);
  return finite(shown_value(k.v));
}

// A point x > 0 where the description of K changes: a pole (a root of Q), or a point where K
// turns or vanishes, with its gain.
struct AxisPoint {
  slong root = 0;
  bool pole = false;
  Gain gain;
};

// The pieces' ranges, in the order of x; false when not done by the deadline.
bool axis_ranges(const TypedSystem& system, const Deadline& deadline,
                 std::array<Range, kMaxPieces>& ranges, int& count) {
  FmpzPoly p, q, turns, term, product, f;
  set_on_axis(p.v, system.dz.v);
  set_on_axis(q.v, system.nz.v);
  fmpz_poly_derivative(turns.v, p.v);
  fmpz_poly_mul(turns.v, turns.v, q.v);
  fmpz_poly_derivative(term.v, q.v);
  fmpz_poly_mul(term.v, term.v, p.v);
  fmpz_poly_sub(turns.v, turns.v, term.v);
  fmpz_poly_mul(product.v, p.v, q.v);
  if (!fmpz_poly_is_zero(turns.v)) fmpz_poly_mul(product.v, product.v, turns.v);
  // x = 0 is taken apart.
  while (fmpz_poly_degree(product.v) > 0 && fmpz_is_zero(product.v->coeffs)) {
    fmpz_poly_shift_right(product.v, product.v, 1);
  }
  set_squarefree(f.v, product.v);
  RootSet set;
  if (!set.isolate(f.v, deadline)) return false;

  // The roots x > 0, in ascending order (their balls are disjoint).
  std::array<AxisPoint, kMaxRootDegree> points;
  int n = 0;
  for (slong i = 0; i < set.degree(); ++i) {
    if (!set.is_real(i)) continue;
    while (arb_contains_zero(acb_realref(set.root(i)))) {
      if (!set.refine(deadline)) return false;
    }
    if (arb_is_positive(acb_realref(set.root(i)))) points[n++].root = i;
  }
  const auto midpoint = [&](const AxisPoint& a) {
    return arb_midref(acb_realref(set.root(a.root)));
  };
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && arf_cmp(midpoint(points[j - 1]), midpoint(points[j])) > 0; --j) {
      std::swap(points[j - 1], points[j]);
    }
  }
  for (int k = 0; k < n; ++k) {
    AxisPoint& point = points[k];
    bool decided = true;
    point.pole = is_root_of(set, point.root, q.v, deadline, decided);
    if (!decided) return false;
    if (point.pole) continue;
    if (is_root_of(set, point.root, p.v, deadline, decided)) {
      point.gain = finite({});
    } else {
      GainAtRoot k_at(set, point.root, p.v, q.v, deadline);
      ShownValue shown;
      if (!decided || !round_value(k_at, deadline, shown)) return false;
      point.gain = finite(shown);
    }
  }

  // The sign of K on each stretch between the points: before the first, between two, after
  // the last; K has no pole and no zero inside one.
  std::array<int, kMaxRootDegree + 1> signs{};
  Fmpq previous, low, high, t;
  fmpq_zero(previous.v);
  for (int k = 0; k < n; ++k) {
    if (!set_ends(acb_realref(set.root(points[k].root)), low.v, high.v)) return false;
    set_simplest_inside(t.v, previous.v, low.v);
    signs[k] = sign_at(p.v, q.v, t.v);
    fmpq_set(previous.v, high.v);
  }
  fmpz_cdiv_q(fmpq_numref(t.v), fmpq_numref(previous.v), fmpq_denref(previous.v));
  fmpz_add_ui(fmpq_numref(t.v), fmpq_numref(t.v), 1);
  fmpz_one(fmpq_denref(t.v));
  signs[n] = sign_at(p.v, q.v, t.v);

  // K at x = 0 (a pole there where N(0) = 0) and as x grows without bound.
  Range piece;
  if (fmpz_is_zero(q.v->coeffs)) {
    piece.take(infinite(signs[0]));
  } else {
    piece.take(ratio_gain(p.v->coeffs, q.v->coeffs));
  }
  Gain at_infinity = finite({});
  if (fmpz_poly_degree(p.v) > fmpz_poly_degree(q.v)) {
    at_infinity = infinite(signs[n]);
  } else if (fmpz_poly_degree(p.v) == fmpz_poly_degree(q.v)) {
    at_infinity = ratio_gain(fmpz_poly_lead(p.v), fmpz_poly_lead(q.v));
  }
  count = 0;
  for (int k = 0; k < n; ++k) {
    if (!points[k].pole) {
      piece.take(points[k].gain);
      continue;
    }
    piece.take(infinite(signs[k]));
    ranges[count++] = piece;
    piece = {};
    piece.take(infinite(signs[k + 1]));
  }
  piece.take(at_infinity);
  ranges[count++] = piece;
  return true;
}

}  // namespace

void add_axis_gain_lines(LandmarkPage& page, const TypedSystem& system, const Deadline& deadline) {
  std::array<Range, kMaxPieces> ranges;
  int count = 0;
  if (!axis_ranges(system, deadline, ranges, count)) {
    add_line(page, undecided_line(LandmarkKind::kCrossing));
    return;
  }
  // In ascending order of their lower ends, pieces that meet as one.
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && compare(ranges[j - 1].low, ranges[j].low) > 0; --j) {
      std::swap(ranges[j - 1], ranges[j]);
    }
  }
  int merged = 0;
  for (int i = 0; i < count; ++i) {
    if (merged > 0 && compare(ranges[i].low, ranges[merged - 1].high) <= 0) {
      if (compare(ranges[i].high, ranges[merged - 1].high) > 0) {
        ranges[merged - 1].high = ranges[i].high;
      }
      continue;
    }
    ranges[merged++] = ranges[i];
  }
  for (int i = 0; i < merged; ++i) {
    Landmark line;
    line.kind = LandmarkKind::kCrossing;
    line.form = LineForm::kAlongAxis;
    line.low_infinite = ranges[i].low.infinity != 0;
    line.low = ranges[i].low.value;
    line.high_infinite = ranges[i].high.infinity != 0;
    line.high = ranges[i].high.value;
    add_line(page, line);
  }
}

}  // namespace polepath::exact
