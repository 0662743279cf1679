// The methods of the true roots' proof on the centres of its inclusion disks
// (truth/checked_roots.h: polish in double, refine in double-double, the disks' radii) in
// double lanes, one centre per lane, for the instruction set Highway compiles this copy for
// (module.cpp includes it once per instruction set): the very double operations of each method
// in the same order, a lane leaving off where the method would stop on its centre alone, so
// that every centre ends where it would alone, bit for bit. The centres go in groups of two
// vectors, whose chains of dependent operations (Horner's scheme) interleave.
#include <cmath>

#include "polepath/lanes/lane_centres.h"

// Highway's per-target include guard: toggled with each instruction set foreach_target
// compiles, so that every copy sees the code once.
#if defined(POLEPATH_LANES_LANE_CENTRES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef POLEPATH_LANES_LANE_CENTRES_INL_H_
#undef POLEPATH_LANES_LANE_CENTRES_INL_H_
#else
#define POLEPATH_LANES_LANE_CENTRES_INL_H_
#endif

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace polepath {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

using DD = hn::ScalableTag<double>;
using VD = hn::Vec<DD>;
using MD = hn::Mask<DD>;

constexpr int kCentreLanes = static_cast<int>(hn::MaxLanes(DD()));
// Centres in whole groups of two vectors fit the tables.
static_assert(kMaxDegree + 2 * kCentreLanes - 1 <= LaneCentres::kEntries);

// A double-double in lanes, and a factor with its split (truth/double_double.h).
struct LaneDouble2 {
  VD hi, lo;
};

struct LaneSplit {
  VD value, hi, lo;
};

// split's twin: Veltkamp's split into two halves of 26 bits each.
HWY_INLINE LaneSplit SplitOf(VD a) {
  const DD dd;
  const VD c = hn::Mul(hn::Set(dd, 134217729.0), a);  // 2^27 + 1
  const VD hi = hn::Sub(c, hn::Sub(c, a));
  return {a, hi, hn::Sub(a, hi)};
}

// two_sum's and fast_two_sum's twins.
HWY_INLINE void CentreTwoSum(VD a, VD b, VD& s, VD& e) {
  s = hn::Add(a, b);
  const VD bb = hn::Sub(s, a);
  e = hn::Add(hn::Sub(a, hn::Sub(s, bb)), hn::Sub(b, bb));
}

HWY_INLINE void FastTwoSum(VD a, VD b, VD& s, VD& e) {
  s = hn::Add(a, b);
  e = hn::Sub(b, hn::Sub(s, a));
}

// dd_add's twin.
HWY_INLINE LaneDouble2 DoubleAdd(LaneDouble2 x, LaneDouble2 y) {
  VD sh, sl, th, tl, vh, vl;
  CentreTwoSum(x.hi, y.hi, sh, sl);
  CentreTwoSum(x.lo, y.lo, th, tl);
  FastTwoSum(sh, hn::Add(sl, th), vh, vl);
  LaneDouble2 z;
  FastTwoSum(vh, hn::Add(tl, vl), z.hi, z.lo);
  return z;
}

// dd_times's twin, with two_product's.
HWY_INLINE LaneDouble2 DoubleTimes(LaneDouble2 x, const LaneSplit& y) {
  const VD p = hn::Mul(x.hi, y.value);
  const LaneSplit a = SplitOf(x.hi);
  const VD e = hn::Add(
      hn::Add(hn::Add(hn::Sub(hn::Mul(a.hi, y.hi), p), hn::Mul(a.hi, y.lo)), hn::Mul(a.lo, y.hi)),
      hn::Mul(a.lo, y.lo));
  VD th, tl;
  FastTwoSum(p, hn::Mul(x.lo, y.value), th, tl);
  LaneDouble2 z;
  FastTwoSum(th, hn::Add(tl, e), z.hi, z.lo);
  return z;
}

HWY_INLINE MD CentresFrom(const LaneCentres& c, int from) {
  const DD dd;
  return hn::FirstN(dd, static_cast<size_t>(c.count > from ? c.count - from : 0));
}

// P and P' at kV vectors of centres, evaluate's twin (checked_roots.cpp) with the derivative.
struct LaneValue {
  LaneDouble2 re, im;
  VD dre, dim;
};

template <int kV>
HWY_INLINE void EvaluateAt(const LaneCentres& c, const VD* x, const VD* y, LaneValue* v) {
  const DD dd;
  const int d = c.d;
  LaneSplit xs[kV], ys[kV];
  for (int b = 0; b < kV; ++b) {
    xs[b] = SplitOf(x[b]);
    ys[b] = SplitOf(y[b]);
    v[b].re = {hn::Set(dd, c.c_hi[d]), hn::Set(dd, c.c_lo[d])};
    v[b].im = {hn::Zero(dd), hn::Zero(dd)};
    v[b].dre = hn::Zero(dd);
    v[b].dim = hn::Zero(dd);
  }
  for (int k = d - 1; k >= 0; --k) {
    const LaneDouble2 ck = {hn::Set(dd, c.c_hi[k]), hn::Set(dd, c.c_lo[k])};
    for (int b = 0; b < kV; ++b) {
      LaneValue& w = v[b];
      const VD dre = hn::Add(hn::Sub(hn::Mul(w.dre, x[b]), hn::Mul(w.dim, y[b])), w.re.hi);
      w.dim = hn::Add(hn::Add(hn::Mul(w.dre, y[b]), hn::Mul(w.dim, x[b])), w.im.hi);
      w.dre = dre;
      const LaneDouble2 by_y = DoubleTimes(w.im, ys[b]);
      const LaneDouble2 re =
          DoubleAdd(DoubleTimes(w.re, xs[b]), {hn::Neg(by_y.hi), hn::Neg(by_y.lo)});
      const LaneDouble2 im = DoubleAdd(DoubleTimes(w.re, ys[b]), DoubleTimes(w.im, xs[b]));
      w.re = DoubleAdd(re, ck);
      w.im = im;
    }
  }
}

// polish's twin on the centres from `from` on, kV vectors of them: Newton's method on P in
// double, each lane until its step is below 2^-50 of |z| or stops shrinking by half, or no
// step can be taken, at most 40 steps.
template <int kV>
HWY_INLINE void PolishGroup(LaneCentres& c, int from) {
  const DD dd;
  const int d = c.d;
  const VD zero = hn::Zero(dd);
  const VD infinite = hn::Set(dd, HUGE_VAL);
  VD x[kV], y[kV], step[kV], last[kV];
  MD active[kV];
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    x[b] = hn::Load(dd, &c.x[at]);
    y[b] = hn::Load(dd, &c.y[at]);
    step[b] = infinite;
    last[b] = infinite;
    active[b] = CentresFrom(c, at);
  }
  for (int iteration = 0; iteration < 40; ++iteration) {
    bool any = false;
    for (int b = 0; b < kV; ++b) any = any || !hn::AllFalse(dd, active[b]);
    if (!any) break;
    VD pr[kV], pi[kV], dr[kV], di[kV];
    for (int b = 0; b < kV; ++b) {
      pr[b] = hn::Set(dd, c.c_hi[d]);
      pi[b] = zero;
      dr[b] = zero;
      di[b] = zero;
    }
    for (int k = d - 1; k >= 0; --k) {
      const VD ck = hn::Set(dd, c.c_hi[k]);
      for (int b = 0; b < kV; ++b) {
        const VD re = hn::Add(hn::Sub(hn::Mul(dr[b], x[b]), hn::Mul(di[b], y[b])), pr[b]);
        di[b] = hn::Add(hn::Add(hn::Mul(dr[b], y[b]), hn::Mul(di[b], x[b])), pi[b]);
        dr[b] = re;
        const VD next = hn::Add(hn::Sub(hn::Mul(pr[b], x[b]), hn::Mul(pi[b], y[b])), ck);
        pi[b] = hn::Add(hn::Mul(pr[b], y[b]), hn::Mul(pi[b], x[b]));
        pr[b] = next;
      }
    }
    for (int b = 0; b < kV; ++b) {
      const VD q = hn::Add(hn::Mul(dr[b], dr[b]), hn::Mul(di[b], di[b]));
      const VD dx = hn::Div(hn::Add(hn::Mul(pr[b], dr[b]), hn::Mul(pi[b], di[b])), q);
      const VD dy = hn::Div(hn::Sub(hn::Mul(pi[b], dr[b]), hn::Mul(pr[b], di[b])), q);
      const MD steps = hn::And(hn::And(hn::Gt(q, zero), hn::IsFinite(q)),
                               hn::And(hn::IsFinite(dx), hn::IsFinite(dy)));
      const MD moving = hn::And(active[b], steps);
      x[b] = hn::IfThenElse(moving, hn::Sub(x[b], dx), x[b]);
      y[b] = hn::IfThenElse(hn::And(moving, hn::Ne(y[b], zero)), hn::Sub(y[b], dy), y[b]);
      const VD size = hn::Add(hn::Abs(dx), hn::Abs(dy));
      step[b] = hn::IfThenElse(moving, size, step[b]);
      MD stops = hn::Le(size, hn::Mul(hn::Set(dd, 0x1p-50), hn::Add(hn::Abs(x[b]), hn::Abs(y[b]))));
      if (iteration > 1) stops = hn::Or(stops, hn::Gt(size, hn::Div(last[b], hn::Set(dd, 2.0))));
      active[b] = hn::AndNot(stops, moving);
      last[b] = hn::IfThenElse(moving, size, last[b]);
    }
  }
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    hn::Store(x[b], dd, &c.x[at]);
    hn::Store(y[b], dd, &c.y[at]);
    hn::Store(step[b], dd, &c.step[at]);
  }
}

// refine's twin on the centres from `from` on, kV vectors of them: Newton steps on P in
// double-double, each lane until a step would move its centre by at most the tolerance of its
// size (not taken) or cannot be taken, at most three; P at the centre each lane ends on, with
// P' where the evaluation there was one of the steps'.
template <int kV>
HWY_INLINE void RefineGroup(LaneCentres& c, int from) {
  const DD dd;
  const VD zero = hn::Zero(dd);
  const VD tolerance = hn::Set(dd, c.tolerance);
  VD x[kV], y[kV];
  MD active[kV];
  LaneValue value[kV], at_centre[kV];
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    x[b] = hn::Load(dd, &c.x[at]);
    y[b] = hn::Load(dd, &c.y[at]);
    active[b] = CentresFrom(c, at);
    value[b] = {{zero, zero}, {zero, zero}, zero, zero};
  }
  const auto any_active = [&] {
    bool any = false;
    for (int b = 0; b < kV; ++b) any = any || !hn::AllFalse(dd, active[b]);
    return any;
  };
  const auto keep = [&](int b, MD where, const LaneValue& v) {
    LaneValue& w = value[b];
    w.re = {hn::IfThenElse(where, v.re.hi, w.re.hi), hn::IfThenElse(where, v.re.lo, w.re.lo)};
    w.im = {hn::IfThenElse(where, v.im.hi, w.im.hi), hn::IfThenElse(where, v.im.lo, w.im.lo)};
    w.dre = hn::IfThenElse(where, v.dre, w.dre);
    w.dim = hn::IfThenElse(where, v.dim, w.dim);
  };
  for (int iteration = 0; iteration < 3 && any_active(); ++iteration) {
    EvaluateAt<kV>(c, x, y, at_centre);
    for (int b = 0; b < kV; ++b) {
      const LaneValue& v = at_centre[b];
      keep(b, active[b], v);
      const VD q = hn::Add(hn::Mul(v.dre, v.dre), hn::Mul(v.dim, v.dim));
      const VD u = hn::Add(v.re.hi, v.re.lo);
      const VD w = hn::Add(v.im.hi, v.im.lo);
      const VD dx = hn::Div(hn::Add(hn::Mul(u, v.dre), hn::Mul(w, v.dim)), q);
      const VD dy = hn::Div(hn::Sub(hn::Mul(w, v.dre), hn::Mul(u, v.dim)), q);
      const MD steps = hn::And(hn::And(hn::Gt(q, zero), hn::IsFinite(q)),
                               hn::And(hn::IsFinite(dx), hn::IsFinite(dy)));
      const MD small = hn::Le(hn::Add(hn::Abs(dx), hn::Abs(dy)),
                              hn::Mul(tolerance, hn::Add(hn::Abs(x[b]), hn::Abs(y[b]))));
      const MD moving = hn::AndNot(small, hn::And(active[b], steps));
      x[b] = hn::IfThenElse(moving, hn::Sub(x[b], dx), x[b]);
      y[b] = hn::IfThenElse(hn::And(moving, hn::Ne(y[b], zero)), hn::Sub(y[b], dy), y[b]);
      active[b] = moving;
    }
  }
  // After three steps: P at the last centre, without P'.
  if (any_active()) {
    EvaluateAt<kV>(c, x, y, at_centre);
    for (int b = 0; b < kV; ++b) {
      at_centre[b].dre = zero;
      at_centre[b].dim = zero;
      keep(b, active[b], at_centre[b]);
    }
  }
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    hn::Store(x[b], dd, &c.x[at]);
    hn::Store(y[b], dd, &c.y[at]);
    hn::Store(value[b].re.hi, dd, &c.re_hi[at]);
    hn::Store(value[b].re.lo, dd, &c.re_lo[at]);
    hn::Store(value[b].im.hi, dd, &c.im_hi[at]);
    hn::Store(value[b].im.lo, dd, &c.im_lo[at]);
    hn::Store(value[b].dre, dd, &c.dre[at]);
    hn::Store(value[b].dim, dd, &c.dim[at]);
  }
}

// modulus's twin (checked_roots.cpp): |x + iy| by the square root of x^2 + y^2; `outside`
// takes the lanes whose larger part lies beyond 2^-500 to 2^500, where modulus takes std::hypot.
HWY_INLINE VD Modulus(VD x, VD y, MD& outside) {
  const DD dd;
  const VD ax = hn::Abs(x), ay = hn::Abs(y);
  const VD larger = hn::IfThenElse(hn::Gt(ax, ay), ax, ay);
  const MD inside =
      hn::And(hn::Le(hn::Set(dd, 0x1p-500), larger), hn::Le(larger, hn::Set(dd, 0x1p500)));
  outside = hn::Or(outside, hn::Not(inside));
  return hn::Sqrt(hn::Add(hn::Mul(x, x), hn::Mul(y, y)));
}

// disk_radius's twin (checked_roots.cpp) for the disks of the centres from `from` on, kV
// vectors of them, in the same double operations in the same order; the constants that depend
// on the polynomial alone formed as it forms them.
template <int kV>
HWY_INLINE void RadiiGroup(LaneCentres& c, int from) {
  const DD dd;
  const int d = c.d;
  constexpr double kU = 0x1p-53;
  const VD zero = hn::Zero(dd);
  const VD up = hn::Set(dd, 1 + 4 * kU);
  const double growth = 1 + 64 * d * kU;
  const double lead = (std::fabs(c.c_hi[d]) - std::fabs(c.c_lo[d]) - c.c_error[d]) * (1 - 4 * kU);
  VD x[kV], y[kV], size[kV], magnitude[kV], missing[kV], power[kV], pr[kV], pi[kV], index[kV];
  MD outside[kV];
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    x[b] = hn::Load(dd, &c.x[at]);
    y[b] = hn::Load(dd, &c.y[at]);
    outside[b] = hn::FirstN(dd, 0);
    size[b] = hn::Mul(Modulus(x[b], y[b], outside[b]), up);
    magnitude[b] = zero;
    missing[b] = zero;
    power[b] = hn::Set(dd, 1.0);
    pr[b] = hn::Set(dd, 1.0);
    pi[b] = zero;
    index[b] = hn::Iota(dd, static_cast<double>(at));
  }
  for (int k = d; k >= 0; --k) {
    const VD term = hn::Set(dd, std::fabs(c.c_hi[k]) * (1 + 4 * kU));
    const VD error = hn::Set(dd, c.c_error[k]);
    for (int b = 0; b < kV; ++b) {
      magnitude[b] = hn::Add(hn::Mul(magnitude[b], size[b]), term);
      missing[b] = hn::Add(hn::Mul(missing[b], size[b]), error);
    }
  }
  for (int k = 0; k < d; ++k) {
    for (int b = 0; b < kV; ++b) power[b] = hn::Mul(power[b], size[b]);
  }
  for (int j = 0; j < d; ++j) {
    const VD zx = hn::Set(dd, c.x[j]), zy = hn::Set(dd, c.y[j]);
    const VD at_j = hn::Set(dd, static_cast<double>(j));
    for (int b = 0; b < kV; ++b) {
      const VD ex = hn::Sub(x[b], zx);
      const VD ey = hn::Sub(y[b], zy);
      const VD re = hn::Sub(hn::Mul(pr[b], ex), hn::Mul(pi[b], ey));
      const VD im = hn::Add(hn::Mul(pr[b], ey), hn::Mul(pi[b], ex));
      const MD other = hn::Ne(index[b], at_j);
      pr[b] = hn::IfThenElse(other, re, pr[b]);
      pi[b] = hn::IfThenElse(other, im, pi[b]);
    }
  }
  const VD tiny = hn::Set(dd, 0x1p-990);
  const VD infinite = hn::Set(dd, HUGE_VAL);
  for (int b = 0; b < kV; ++b) {
    const int at = from + b * kCentreLanes;
    const VD evaluation =
        hn::Mul(hn::Mul(hn::Set(dd, (2 * d + 2) * 0x1p-96), magnitude[b]), hn::Set(dd, growth));
    const VD power_up = hn::Mul(power[b], hn::Set(dd, 1 + 4 * (d + 1) * kU));
    const VD underflow =
        hn::IfThenElse(hn::Gt(size[b], hn::Set(dd, 1.0)), hn::Mul(tiny, power_up), tiny);
    const VD at_centre =
        Modulus(hn::Load(dd, &c.re_hi[at]), hn::Load(dd, &c.im_hi[at]), outside[b]);
    const VD value = hn::Add(hn::Add(hn::Add(hn::Mul(at_centre, up), evaluation),
                                     hn::Mul(missing[b], hn::Set(dd, growth))),
                             underflow);
    const VD product = Modulus(pr[b], pi[b], outside[b]);
    const MD none =
        hn::Or(hn::Not(hn::IsFinite(product)), hn::Not(hn::Gt(product, hn::Set(dd, 0x1p-900))));
    const VD below =
        hn::Mul(hn::Mul(hn::Set(dd, lead), product), hn::Set(dd, 1 - 16 * (d + 1) * kU));
    const VD radius =
        hn::Mul(hn::Div(hn::Mul(hn::Set(dd, static_cast<double>(d)), value), below), up);
    const MD infinite_radius =
        lead > 0 ? hn::Or(none, hn::Not(hn::IsFinite(radius))) : hn::Not(hn::FirstN(dd, 0));
    hn::Store(hn::IfThenElse(infinite_radius, infinite, radius), dd, &c.radius[at]);
    const hn::RebindToSigned<DD> dl;
    hn::Store(hn::VecFromMask(dl, hn::RebindMask(dl, outside[b])), dl, &c.outside[at]);
  }
}

void DiskRadii(LaneCentres& c) {
  for (int from = 0; from < c.count; from += 2 * kCentreLanes) {
    if (c.count - from > kCentreLanes) {
      RadiiGroup<2>(c, from);
    } else {
      RadiiGroup<1>(c, from);
    }
  }
}

void PolishCentres(LaneCentres& c) {
  for (int from = 0; from < c.count; from += 2 * kCentreLanes) {
    if (c.count - from > kCentreLanes) {
      PolishGroup<2>(c, from);
    } else {
      PolishGroup<1>(c, from);
    }
  }
}

void RefineCentres(LaneCentres& c) {
  for (int from = 0; from < c.count; from += 2 * kCentreLanes) {
    if (c.count - from > kCentreLanes) {
      RefineGroup<2>(c, from);
    } else {
      RefineGroup<1>(c, from);
    }
  }
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace polepath
HWY_AFTER_NAMESPACE();

#endif  // POLEPATH_LANES_LANE_CENTRES_INL_H_
