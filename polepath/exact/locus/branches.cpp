#include "polepath/exact/locus/branches.h"

#include "polepath/exact/elimination.h"
#include "polepath/exact/root_set.h"

namespace polepath::exact {

namespace {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LandmarkPage;

// The sum of the roots of p, -p[d-1]/p[d] (0 for a constant).
void root_sum(fmpq_t out, const fmpz_poly_t p) {
  const slong d = fmpz_poly_degree(p);
  fmpq_zero(out);
  if (d < 1) return;
  fmpq_set_fmpz_frac(out, p->coeffs + d - 1, p->coeffs + d);
  fmpq_neg(out, out);
}

// The lines of breakaway point i of the set (and of its conjugate), when its gain is real.
void add_point(LandmarkPage& page, RootSet& set, slong i, const TypedSystem& system,
               const Deadline& deadline) {
  Landmark line;
  line.kind = LandmarkKind::kBreakaway;
  RootPart re(set, i, false, deadline), im(set, i, true, deadline);
  GainAtRoot gain(set, i, system.dz.v, system.nz.v, deadline);
  bool shown = round_value(re, deadline, line.x) && round_value(gain, deadline, line.k);
  if (!set.is_real(i)) shown = shown && round_value(im, deadline, line.y);
  if (!shown) {
    add_line(page, undecided_line(LandmarkKind::kBreakaway));
    return;
  }
  line.place = {nearest_double(re), set.is_real(i) ? 0 : nearest_double(im), nearest_double(gain)};
  add_line(page, line);
  if (set.is_real(i)) return;
  line.y = negated(line.y);
  line.place.y = -line.place.y;
  add_line(page, line);
}

// Whether the value's ball still meets the real axis after a few tightenings.
bool real_axis_met(ComplexValue& value) {
  Acb v;
  for (int tries = 0; tries < 4; ++tries) {
    value.ball(v.v);
    if (!arb_contains_zero(acb_imagref(v.v))) return false;
    if (!value.refine()) break;
  }
  return true;
}

}  // namespace

void add_asymptote_lines(LandmarkPage& page, const TypedSystem& system) {
  const slong dd = fmpz_poly_degree(system.dz.v);
  const slong dn = fmpz_poly_degree(system.nz.v);
  if (dd == dn) return;
  const slong q = dd > dn ? dd - dn : dn - dd;
  Fmpq poles, zeros, centroid;
  root_sum(poles.v, system.dz.v);
  root_sum(zeros.v, system.nz.v);
  // The branches that go to infinity do so as K grows when deg D > deg N, as K falls to 0
  // when deg N > deg D: their centroid the other way round then.
  if (dd > dn) {
    fmpq_sub(centroid.v, poles.v, zeros.v);
  } else {
    fmpq_sub(centroid.v, zeros.v, poles.v);
  }
  Fmpz count;
  fmpz_set_si(count.v, q);
  fmpq_div_fmpz(centroid.v, centroid.v, count.v);
  Landmark line;
  line.kind = LandmarkKind::kCentroid;
  line.x = shown_value(centroid.v);
  line.place.x = nearest_double(centroid.v);
  line.count = static_cast<int>(q);
  add_line(page, line);
  // (c + 360 l) / q with c = 180 when the leading coefficients have one sign: for K > 0,
  // G(s) = -1/K asks the angle 180 of a G whose sign is positive far out.
  const bool same_sign = fmpz_sgn(system.dz.v->coeffs + dd) == fmpz_sgn(system.nz.v->coeffs + dn);
  Landmark asymptote;
  asymptote.kind = LandmarkKind::kAsymptote;
  for (slong l = 0; l < q; ++l) {
    Fmpq angle;
    fmpq_set_si(angle.v, (same_sign ? 180 : 0) + 360 * l, static_cast<ulong>(q));
    asymptote.angle = shown_angle(angle.v);
    add_line(page, asymptote);
  }
}

void add_breakaway_lines(LandmarkPage& page, const TypedSystem& system, const Deadline& deadline) {
  if (!affords(deadline, system, kProductUnits)) {
    add_line(page, undecided_line(LandmarkKind::kBreakaway));
    return;
  }
  // D'N - DN', its squarefree part, without the multiple zeros of N it holds.
  FmpzPoly b, term, points, common;
  fmpz_poly_derivative(b.v, system.dz.v);
  fmpz_poly_mul(b.v, b.v, system.nz.v);
  fmpz_poly_derivative(term.v, system.nz.v);
  fmpz_poly_mul(term.v, term.v, system.dz.v);
  fmpz_poly_sub(b.v, b.v, term.v);
  if (fmpz_poly_degree(b.v) < 1) return;
  set_squarefree(points.v, b.v);
  fmpz_poly_gcd(common.v, points.v, system.nz.v);
  fmpz_poly_div(points.v, points.v, common.v);
  if (fmpz_poly_degree(points.v) < 1) return;
  RootSet set;
  if (!set.isolate(points.v, deadline)) {
    add_line(page, undecided_line(LandmarkKind::kBreakaway));
    return;
  }
  // The gains with a multiple root, for the non-real points: made when first needed.
  RootSet gains;
  enum { kNotMade, kMade, kFailed } made = kNotMade;
  for (slong i = 0; i < set.degree(); ++i) {
    if (set.is_real(i)) {
      add_point(page, set, i, system, deadline);
      continue;
    }
    if (!set.is_upper(i)) continue;
    RatioAtRoot gain(set, i, system.dz.v, system.nz.v, deadline);
    // Most non-real points have a gain whose ball soon leaves the real axis; only the others
    // ask the discriminant.
    if (!real_axis_met(gain)) continue;
    if (made == kNotMade) {
      FmpzPoly discriminant;
      made = discriminant_in_gain(discriminant.v, system.dz.v, system.nz.v, deadline) &&
                     gains.isolate(discriminant.v, deadline)
                 ? kMade
                 : kFailed;
    }
    const slong index = made == kMade ? identify(gains, gain, deadline) : -1;
    if (index < 0) {
      add_line(page, undecided_line(LandmarkKind::kBreakaway));
    } else if (gains.is_real(index)) {
      add_point(page, set, i, system, deadline);
    }
  }
}

}  // namespace polepath::exact
