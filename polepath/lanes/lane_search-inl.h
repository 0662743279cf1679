// The searches of a sweep's gains in float lanes, one gain per lane, for the instruction set
// Highway compiles this copy for (module.cpp includes it once per instruction set): each lane
// runs a whole gain's search, the very float operations of search_roots in the same order
// (search/newton_pass.h, search/root_search.h), and takes the sweep's next gain when its search
// ends. SearchLanes is what the kernel runs before the certificate (lane_certificate-inl.h).
#include <algorithm>
#include <cstdint>

#include "polepath/lanes/lane_buffers.h"
#include "polepath/search/newton_pass.h"

// Highway's per-target include guard: toggled with each instruction set foreach_target
// compiles, so that every copy sees the code once.
#if defined(POLEPATH_LANES_LANE_SEARCH_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef POLEPATH_LANES_LANE_SEARCH_INL_H_
#undef POLEPATH_LANES_LANE_SEARCH_INL_H_
#else
#define POLEPATH_LANES_LANE_SEARCH_INL_H_
#endif

#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace polepath {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::ScalableTag<float>;
using DI = hn::RebindToSigned<DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;
using MF = hn::Mask<DF>;
using MI = hn::Mask<DI>;

constexpr int kLanes = static_cast<int>(hn::MaxLanes(DF()));
static_assert(kLanes <= kMaxLanes);
static_assert(kLaneWindow % kMaxLanes == 0 && (kLaneWindow & (kLaneWindow - 1)) == 0);

HWY_INLINE MF AsFloat(MI m) {
  return hn::RebindMask(DF(), m);
}

HWY_INLINE MI AsInt(MF m) {
  return hn::RebindMask(DI(), m);
}

// The lanes of a mask, bit l for lane l.
HWY_INLINE std::uint32_t BitsOf(MI m) {
  std::uint8_t bits[8] = {};
  hn::StoreMaskBits(DI(), m, bits);
  return static_cast<std::uint32_t>(bits[0]) | static_cast<std::uint32_t>(bits[1]) << 8;
}

HWY_INLINE int LowestLane(std::uint32_t bits) {
  return __builtin_ctz(bits);
}

HWY_INLINE MI LoadFlag(const std::int32_t* flags) {
  const DI di;
  return hn::Ne(hn::Load(di, flags), hn::Zero(di));
}

HWY_INLINE void StoreFlag(MI m, std::int32_t* flags) {
  const DI di;
  hn::Store(hn::VecFromMask(di, m), di, flags);
}

// The searches of the lanes, kept in registers from step to step: the estimate, the first
// pass's estimate a polishing pass started from, the steps of the pass, the state kept for
// comparison, the degree of the pass's polynomial and of the reference polynomial, whether the
// pass polishes and whether the lane holds a search; as RootSearch keeps them, the working
// degree m, the zero roots taken z, the next root entry r, the start counter and start point
// (x0, y0), with the lane's gain; and the lanes whose searches have ended (failed among them)
// and wait for their results to be put in their gains' slots. The polynomials and the roots
// found stay in LaneBuffers.
struct Searches {
  VF x, y, first_x, first_y, x0, y0;
  VI steps, kept_x, kept_y, degree, reference_degree, m, z, r, start, gain;
  MI polishing, busy, ended, failed;
};

// What one run of the kernel keeps besides: the sweep's degree, and how many of the gains the
// run waits for have ended.
struct Run {
  int n;
  int ended;
};

HWY_INLINE void LoadSearches(const LaneBuffers& lanes, int n, Searches& s) {
  const DF df;
  const DI di;
  s.x = hn::Load(df, lanes.x.data());
  s.y = hn::Load(df, lanes.y.data());
  s.first_x = hn::Load(df, lanes.first_x.data());
  s.first_y = hn::Load(df, lanes.first_y.data());
  s.x0 = hn::Load(df, lanes.x0.data());
  s.y0 = hn::Load(df, lanes.y0.data());
  s.steps = hn::Load(di, lanes.steps.data());
  s.kept_x = hn::Load(di, lanes.kept_x.data());
  s.kept_y = hn::Load(di, lanes.kept_y.data());
  s.m = hn::Load(di, lanes.m.data());
  s.z = hn::Load(di, lanes.z.data());
  s.r = hn::Load(di, lanes.r.data());
  s.start = hn::Load(di, lanes.start.data());
  s.gain = hn::Load(di, lanes.gain.data());
  s.polishing = LoadFlag(lanes.polishing.data());
  s.busy = LoadFlag(lanes.busy.data());
  s.ended = hn::FirstN(di, 0);
  s.failed = s.ended;
  s.reference_degree = hn::Sub(hn::Set(di, n), s.z);
  s.degree = hn::IfThenElse(s.polishing, s.reference_degree, s.m);
}

HWY_INLINE void StoreSearches(const Searches& s, LaneBuffers& lanes) {
  const DF df;
  const DI di;
  hn::Store(s.x, df, lanes.x.data());
  hn::Store(s.y, df, lanes.y.data());
  hn::Store(s.first_x, df, lanes.first_x.data());
  hn::Store(s.first_y, df, lanes.first_y.data());
  hn::Store(s.x0, df, lanes.x0.data());
  hn::Store(s.y0, df, lanes.y0.data());
  hn::Store(s.steps, di, lanes.steps.data());
  hn::Store(s.kept_x, di, lanes.kept_x.data());
  hn::Store(s.kept_y, di, lanes.kept_y.data());
  hn::Store(s.m, di, lanes.m.data());
  hn::Store(s.z, di, lanes.z.data());
  hn::Store(s.r, di, lanes.r.data());
  hn::Store(s.start, di, lanes.start.data());
  hn::Store(s.gain, di, lanes.gain.data());
  StoreFlag(s.polishing, lanes.polishing.data());
  StoreFlag(s.busy, lanes.busy.data());
}

// The lanes whose step vanished (the derivative, or a value beyond the float range) and those
// whose step converged.
struct StepEnd {
  MF vanished, converged;
};

// newton_step's twin (search/newton_pass.h): one Newton step in every lane, the very float
// operations of newton_step in the same order, on the reference polynomial where the pass
// polishes and on the working one elsewhere. A lane's sums stay as they are past its own
// degree, and run to kMaxDegree, the largest: a constant, so that the sums are unrolled. x and
// y take the step in every lane: where it vanished or left the float range, the pass ends and
// the lane's next estimate is set anew (the first pass's estimate, the next start, or 0 + 0i in
// a lane that goes idle), so that the next step need not wait for the test.
template <int kMaxDegree>
HWY_INLINE StepEnd NewtonStepOf(const LaneBuffers& lanes, Searches& s) {
  const DF df;
  const DI di;
  const VF zero = hn::Zero(df);
  const MF on_reference = AsFloat(s.polishing);
  const auto a = [&](int j) {
    return hn::IfThenElse(on_reference, hn::Load(df, lanes.reference[j].data()),
                          hn::Load(df, lanes.coef[j].data()));
  };
  const VF x = s.x, y = s.y;
  VF wr = hn::Set(df, 1.0f), wi = zero;  // w = s^(j-1)
  VF u = a(0), v = zero;                 // P = u + iv
  VF g = zero, h = zero;                 // P' = g + ih
  for (int j = 1; j <= kMaxDegree; ++j) {
    const VF tr = hn::Sub(hn::Mul(x, wr), hn::Mul(y, wi));  // t = s^j
    const VF ti = hn::Add(hn::Mul(x, wi), hn::Mul(y, wr));
    const VF aj = a(j);
    const MF within = AsFloat(hn::Lt(hn::Set(di, j - 1), s.degree));
    u = hn::IfThenElse(within, hn::Add(u, hn::Mul(aj, tr)), u);
    v = hn::IfThenElse(within, hn::Add(v, hn::Mul(aj, ti)), v);
    const VF jaj = hn::Mul(hn::Set(df, static_cast<float>(j)), aj);
    g = hn::IfThenElse(within, hn::Add(g, hn::Mul(jaj, wr)), g);
    h = hn::IfThenElse(within, hn::Add(h, hn::Mul(jaj, wi)), h);
    wr = tr;
    wi = ti;
  }
  const VF q = hn::Add(hn::Mul(g, g), hn::Mul(h, h));
  const VF dx = hn::Div(hn::Neg(hn::Add(hn::Mul(u, g), hn::Mul(v, h))), q);
  const VF dy = hn::Div(hn::Neg(hn::Sub(hn::Mul(v, g), hn::Mul(u, h))), q);
  const VF nx = hn::Add(x, dx);
  const VF ny = hn::Add(y, dy);
  // v - v is 0 where v is finite and NaN elsewhere. With x and y finite, nx and ny are finite
  // exactly where dx and dy are too, so the sum is 0 exactly where q, dx, dy, nx and ny all are.
  const VF not_finite = hn::Add(hn::Add(hn::Sub(q, q), hn::Sub(nx, nx)), hn::Sub(ny, ny));
  const MF vanished = hn::Or(hn::Eq(q, zero), hn::Not(hn::Eq(not_finite, zero)));
  s.x = nx;
  s.y = ny;
  const MF converged =
      hn::AndNot(vanished, hn::Lt(hn::Add(hn::Abs(dx), hn::Abs(dy)), hn::Set(df, 1E-05f)));
  return {vanished, converged};
}

// The step with the sums run to max_degree, the sweep's degree.
HWY_INLINE StepEnd NewtonStepLanes(const LaneBuffers& lanes, int max_degree, Searches& s) {
  switch (max_degree) {
    case 1:
      return NewtonStepOf<1>(lanes, s);
    case 2:
      return NewtonStepOf<2>(lanes, s);
    case 3:
      return NewtonStepOf<3>(lanes, s);
    case 4:
      return NewtonStepOf<4>(lanes, s);
    case 5:
      return NewtonStepOf<5>(lanes, s);
    case 6:
      return NewtonStepOf<6>(lanes, s);
    case 7:
      return NewtonStepOf<7>(lanes, s);
    case 8:
      return NewtonStepOf<8>(lanes, s);
    case 9:
      return NewtonStepOf<9>(lanes, s);
    case 10:
      return NewtonStepOf<10>(lanes, s);
    case 11:
      return NewtonStepOf<11>(lanes, s);
    case 12:
      return NewtonStepOf<12>(lanes, s);
    case 13:
      return NewtonStepOf<13>(lanes, s);
    case 14:
      return NewtonStepOf<14>(lanes, s);
    default:
      return NewtonStepOf<0>(lanes, s);
  }
}

// The estimates x + iy of the lanes in `storing` stored as their searches' root r, and for the
// lanes in `pairs` the conjugate after it, r + 2.
HWY_INLINE void StoreRoots(MI storing, MI pairs, VF x, VF y, int n, LaneBuffers& lanes,
                           Searches& s) {
  const DF df;
  const DI di;
  const VI one = hn::Set(di, 1);
  const VI next_r = hn::Add(s.r, one);
  const VF conjugate = hn::Neg(y);
  // The entries a search stores run from 1 to n + 1 (a pair taken at degree 1).
  for (int i = 1; i <= n + 1; ++i) {
    const VI entry = hn::Set(di, i);
    const MF here = AsFloat(hn::And(storing, hn::Eq(entry, s.r)));
    const MF after = AsFloat(hn::And(pairs, hn::Eq(entry, next_r)));
    float* re = lanes.lane_re[i].data();
    float* im = lanes.lane_im[i].data();
    hn::Store(hn::IfThenElse(here, x, hn::IfThenElse(after, x, hn::Load(df, re))), df, re);
    hn::Store(hn::IfThenElse(here, y, hn::IfThenElse(after, conjugate, hn::Load(df, im))), df, im);
  }
  s.r = hn::IfThenElse(storing, hn::IfThenElse(pairs, hn::Add(next_r, one), next_r), s.r);
}

// The searches of the lanes in `ending` end (failed where `failing`): the lanes go idle until
// their results are taken (TakeResults). An idle lane holds 0 + 0i on a polynomial of degree 0
// whose coefficient is 0: its steps vanish at once, its estimate becomes NaN, and it never meets
// a subnormal number that would slow the others down.
HWY_INLINE void EndSearches(MI ending, MI failing, LaneBuffers& lanes, Searches& s) {
  const DF df;
  const MF ending_f = AsFloat(ending);
  s.ended = hn::Or(s.ended, ending);
  s.failed = hn::Or(s.failed, failing);
  s.busy = hn::AndNot(ending, s.busy);
  s.polishing = hn::AndNot(ending, s.polishing);
  s.degree = hn::IfThenZeroElse(ending, s.degree);
  s.m = hn::IfThenZeroElse(ending, s.m);
  s.x = hn::IfThenZeroElse(ending_f, s.x);
  s.y = hn::IfThenZeroElse(ending_f, s.y);
  hn::Store(hn::IfThenZeroElse(ending_f, hn::Load(df, lanes.coef[0].data())), df,
            lanes.coef[0].data());
}

// The results of the searches that ended into their gains' slots: the roots, the counts and
// the failure flag as a SearchResult has them.
HWY_INLINE void TakeResults(LaneBuffers& lanes, Run& run, Searches& s) {
  const DI di;
  alignas(64) std::int32_t gains[kMaxLanes], stored[kMaxLanes];
  hn::Store(s.gain, di, gains);
  hn::Store(hn::Sub(s.r, hn::Set(di, 1)), di, stored);
  const std::uint32_t failed_bits = BitsOf(s.failed);
  for (std::uint32_t rest = BitsOf(s.ended); rest != 0; rest &= rest - 1) {
    const int l = LowestLane(rest);
    const int gain = gains[l];
    const int slot = LaneBuffers::slot(gain);
    const bool failed = (failed_bits >> l & 1) != 0;
    const int roots_found = failed ? stored[l] : std::min(stored[l], run.n);
    for (int i = 1; i <= stored[l]; ++i) {
      lanes.root_re[i][slot] = lanes.lane_re[i][l];
      lanes.root_im[i][slot] = lanes.lane_im[i][l];
    }
    lanes.stored[slot] = stored[l];
    lanes.roots_found[slot] = roots_found;
    lanes.failed[slot] = failed;
    lanes.ended_gain[slot] = gain;
    if (gain >= lanes.first && gain < lanes.first + lanes.count) run.ended = run.ended + 1;
  }
  s.ended = hn::FirstN(di, 0);
  s.failed = s.ended;
}

// RootSearch::next_start's twin in the lanes of `starting`: the next start point, (x0, y0)
// becoming (-10 y0, -10 x0), and a first pass from it on the working polynomial.
HWY_INLINE void NextStart(MI starting, Searches& s) {
  const DF df;
  const DI di;
  const MF starting_f = AsFloat(starting);
  s.start = hn::IfThenElse(starting, hn::Add(s.start, hn::Set(di, 1)), s.start);
  const VF minus_ten = hn::Set(df, -10.0f);
  const VF next_x0 = hn::IfThenElse(starting_f, hn::Mul(minus_ten, s.y0), s.x0);
  const VF next_y0 = hn::IfThenElse(starting_f, hn::Mul(minus_ten, s.x0), s.y0);
  s.x0 = next_x0;
  s.y0 = next_y0;
  s.x = hn::IfThenElse(starting_f, next_x0, s.x);
  s.y = hn::IfThenElse(starting_f, next_y0, s.y);
  s.steps = hn::IfThenZeroElse(starting, s.steps);
  s.polishing = hn::AndNot(starting, s.polishing);
  s.degree = hn::IfThenElse(starting, s.m, s.degree);
}

// RootSearch::next_root's twin in the lanes of `next`: the zero roots taken without iterating
// (divided out by s, their constant terms dropped from the reference polynomial too), then the
// search ends where the working degree is 0 or less, and a first pass from the first start
// point begins elsewhere.
HWY_INLINE void NextRoot(MI next, LaneBuffers& lanes, Run& run, Searches& s) {
  const DF df;
  const DI di;
  const VI one = hn::Set(di, 1);
  for (;;) {
    const MI zero_root = hn::And(hn::And(next, hn::Gt(s.m, hn::Zero(di))),
                                 AsInt(hn::Eq(hn::Load(df, lanes.coef[0].data()), hn::Zero(df))));
    if (HWY_LIKELY(hn::AllFalse(di, zero_root))) break;
    const MF zero_root_f = AsFloat(zero_root);
    s.m = hn::IfThenElse(zero_root, hn::Sub(s.m, one), s.m);
    s.z = hn::IfThenElse(zero_root, hn::Add(s.z, one), s.z);
    s.reference_degree =
        hn::IfThenElse(zero_root, hn::Sub(s.reference_degree, one), s.reference_degree);
    for (int j = 0; j < run.n; ++j) {
      hn::Store(hn::IfThenElse(zero_root_f, hn::Load(df, lanes.coef[j + 1].data()),
                               hn::Load(df, lanes.coef[j].data())),
                df, lanes.coef[j].data());
      hn::Store(hn::IfThenElse(zero_root_f, hn::Load(df, lanes.reference[j + 1].data()),
                               hn::Load(df, lanes.reference[j].data())),
                df, lanes.reference[j].data());
    }
    StoreRoots(zero_root, hn::FirstN(di, 0), hn::Zero(df), hn::Zero(df), run.n, lanes, s);
  }
  // A pair taken at degree 1 leaves -1.
  const MI ending = hn::AndNot(hn::Gt(s.m, hn::Zero(di)), next);
  if (!hn::AllFalse(di, ending)) EndSearches(ending, hn::FirstN(di, 0), lanes, s);
  const MI starting = hn::AndNot(ending, next);
  const MF starting_f = AsFloat(starting);
  s.x0 = hn::IfThenElse(starting_f, hn::Set(df, 0.005f), s.x0);
  s.y0 = hn::IfThenElse(starting_f, hn::Set(df, 0.01f), s.y0);
  s.start = hn::IfThenZeroElse(starting, s.start);
  NextStart(starting, s);
}

// The polishing passes of the lanes in `accepting` have ended: RootSearch::end_pass's twin for
// them. The estimate is the pass's last (the first pass's where its derivative vanished); it is
// taken as a real root when accepted_as_real holds, and divided out by (s - x), else as a pair,
// divided out by (s^2 - b s + q), with b = x + x and q = x x + y y; then the next root.
HWY_INLINE void AcceptRoots(MI accepting, MF vanished, LaneBuffers& lanes, Run& run, Searches& s) {
  const DF df;
  const DI di;
  const int n = run.n;
  const MF accepting_f = AsFloat(accepting);
  const VF x = hn::IfThenElse(vanished, s.first_x, s.x);
  const VF y = hn::IfThenElse(vanished, s.first_y, s.y);
  const VF zero = hn::Zero(df);
  const VF q = hn::Add(hn::Mul(x, x), hn::Mul(y, y));
  // accepted_as_real: |y| - 0.0001 |x| below zero, or q zero.
  const MF real =
      hn::Or(hn::Lt(hn::Sub(hn::Abs(y), hn::Mul(hn::Set(df, 0.0001f), hn::Abs(x))), zero),
             hn::Eq(q, zero));
  const VF b = hn::Add(x, x);
  StoreRoots(accepting, hn::AndNot(AsInt(real), accepting), x, hn::IfThenZeroElse(real, y), n,
             lanes, s);

  // The working polynomial in ascending powers, a_p in coef[p], of degree m: the quotient by
  // (s - x) has a'_(m-1) = a_m and a'_p = a_(p+1) + x a'_(p+1) below; the quotient by
  // (s^2 - b s + q) has a'_(m-2) = a_m, a'_(m-3) = a_(m-1) + b a'_(m-2) and a'_p = a_(p+2) +
  // (b a'_(p+1) - q a'_(p+2)) below: the operations of the deflation of the working table,
  // which runs from the leading coefficient down. Rows above a lane's new degree stay.
  const VI new_m = hn::IfThenElse(
      accepting, hn::Sub(s.m, hn::IfThenElse(AsInt(real), hn::Set(di, 1), hn::Set(di, 2))), s.m);
  s.m = new_m;
  VF above2 = hn::Load(df, lanes.coef[n + 1].data());  // a_(p+2), a_(p+1) of the old table
  VF above1 = hn::Load(df, lanes.coef[n].data());
  VF new1 = zero, new2 = zero;  // a'_(p+1), a'_(p+2)
  for (int j = n - 1; j >= 0; --j) {
    const VF here = hn::Load(df, lanes.coef[j].data());
    const VI row = hn::Set(di, j);
    const MF at_top = AsFloat(hn::Eq(row, new_m));
    const MF next_to_top = AsFloat(hn::Eq(hn::Add(row, hn::Set(di, 1)), new_m));
    const MF written = hn::And(accepting_f, AsFloat(hn::Not(hn::Gt(row, new_m))));
    const VF by_real = hn::IfThenElse(at_top, above1, hn::Add(above1, hn::Mul(x, new1)));
    const VF by_pair = hn::IfThenElse(
        at_top, above2,
        hn::IfThenElse(next_to_top, hn::Add(above2, hn::Mul(b, new1)),
                       hn::Add(above2, hn::Sub(hn::Mul(b, new1), hn::Mul(q, new2)))));
    const VF quotient = hn::IfThenElse(written, hn::IfThenElse(real, by_real, by_pair), here);
    hn::Store(quotient, df, lanes.coef[j].data());
    new2 = new1;
    new1 = quotient;
    above2 = above1;
    above1 = here;
  }
  NextRoot(accepting, lanes, run, s);
}

// The first passes of the lanes in `ended` ended without converging: the next start, or, after
// the fifth, the search fails.
HWY_INLINE void FirstPassesEnded(MI ended, LaneBuffers& lanes, Searches& s) {
  const DI di;
  const MI more = hn::Lt(s.start, hn::Set(di, kMaxStarts));
  const MI failing = hn::AndNot(more, ended);
  EndSearches(failing, failing, lanes, s);
  NextStart(hn::And(ended, more), s);
}

// The results of the searches that ended taken, then idle lanes take the next gains of
// lanes.order, in lane order, while there are any to start: D(s) + K*N(s) formed in the lane as
// form_char_poly forms it, then RootSearch::begin's twin.
HWY_INLINE void StartGains(LaneBuffers& lanes, Run& run, Searches& s) {
  const DF df;
  const DI di;
  const hn::RebindToUnsigned<DI> du;
  const int n = run.n;
  const MI all = hn::FirstN(di, kLanes);
  for (;;) {
    if (!hn::AllFalse(di, s.ended)) TakeResults(lanes, run, s);
    const MI idle = hn::AndNot(s.busy, all);
    const int available = lanes.limit - lanes.next_gain;
    if (hn::AllFalse(di, idle) || available <= 0) return;
    // Lane l of the idle ones takes the gain order[next_gain + (the idle lanes below l)].
    alignas(64) static constexpr std::int32_t kLanesBelow[kMaxLanes] = {
        0, 1, 3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767};
    const VI idle_bits = hn::Set(di, static_cast<std::int32_t>(BitsOf(idle)));
    const VI rank = hn::BitCast(
        di, hn::PopulationCount(hn::BitCast(du, hn::And(idle_bits, hn::Load(di, kLanesBelow)))));
    const MI starting = hn::And(idle, hn::Lt(rank, hn::Set(di, available)));
    const VI place = hn::IfThenElseZero(starting, hn::Add(hn::Set(di, lanes.next_gain), rank));
    const VI gain = lanes.in_sweep_order ? place : hn::GatherIndex(di, lanes.order.data(), place);
    lanes.next_gain =
        lanes.next_gain + std::min(available, static_cast<int>(hn::CountTrue(di, idle)));
    const MF starting_f = AsFloat(starting);
    const VF K = hn::GatherIndex(df, lanes.gains.data(), gain);
    for (int j = 0; j <= n; ++j) {
      const VF c = hn::Add(hn::Set(df, lanes.cd[j + 1]), hn::Mul(hn::Set(df, lanes.cn[j + 1]), K));
      hn::Store(hn::IfThenElse(starting_f, c, hn::Load(df, lanes.coef[j].data())), df,
                lanes.coef[j].data());
      hn::Store(hn::IfThenElse(starting_f, c, hn::Load(df, lanes.reference[j].data())), df,
                lanes.reference[j].data());
    }
    s.gain = hn::IfThenElse(starting, gain, s.gain);
    s.m = hn::IfThenElse(starting, hn::Set(di, n), s.m);
    s.z = hn::IfThenZeroElse(starting, s.z);
    s.r = hn::IfThenElse(starting, hn::Set(di, 1), s.r);
    s.busy = hn::Or(s.busy, starting);
    s.reference_degree = hn::IfThenElse(starting, hn::Set(di, n), s.reference_degree);
    NextRoot(starting, lanes, run, s);
  }
}

// Whether the run is over: the gains it waits for have ended; or a lane is idle with no gain
// left to start, and the gains from `first` on that have ended are the run's, however few.
HWY_INLINE bool RunOver(LaneBuffers& lanes, const Run& run, const Searches& s) {
  const DI di;
  if (run.ended == lanes.count) return true;
  if (lanes.next_gain < lanes.limit || hn::AllTrue(di, s.busy)) return false;
  int ended = 0;
  while (ended < lanes.count &&
         lanes.ended_gain[LaneBuffers::slot(lanes.first + ended)] == lanes.first + ended) {
    ended = ended + 1;
  }
  if (ended == 0) return false;
  lanes.count = ended;
  return true;
}

// How many steps a lane waits, idle, for the others to end too before their lanes take the
// next gains together: each start of gains costs about as much as a few steps, and most gains
// of a sweep take about as many steps as each other.
constexpr int kPatience = 16;

// Steps every lane until the run is over. The results of searches that ended are taken, and
// their lanes given the next gains, once every lane waits or the first one has waited
// kPatience steps, so that their work is shared.
HWY_INLINE void Search(LaneBuffers& lanes, Run& run) {
  const DI di;
  Searches s;
  LoadSearches(lanes, run.n, s);
  const VI max_steps = hn::Set(di, kMaxSteps);
  const VI first_checkpoint = hn::Set(di, kFirstCheckpoint);
  const VI before_first_checkpoint = hn::Set(di, kFirstCheckpoint - 1);
  const VI one = hn::Set(di, 1);
  const int max_degree = run.n;
  int waited = 0;  // steps since a lane went idle
  for (;;) {
    const int idle = kLanes - static_cast<int>(hn::CountTrue(di, s.busy));
    waited = idle == 0 ? 0 : waited + 1;
    if (idle == kLanes ||
        (waited > kPatience && (lanes.next_gain < lanes.limit || !hn::AllFalse(di, s.ended)))) {
      StartGains(lanes, run, s);
      waited = 0;
      if (RunOver(lanes, run, s) || hn::AllFalse(di, s.busy)) break;
    }
    const StepEnd step = NewtonStepLanes(lanes, max_degree, s);
    s.steps = hn::Add(s.steps, one);

    // A first pass that converged: its polishing pass starts from there, at step 0.
    const MI converged = AsInt(step.converged);
    const MI to_polish = hn::AndNot(s.polishing, converged);
    s.first_x = hn::IfThenElse(AsFloat(to_polish), s.x, s.first_x);
    s.first_y = hn::IfThenElse(AsFloat(to_polish), s.y, s.first_y);
    s.degree = hn::IfThenElse(to_polish, s.reference_degree, s.degree);
    s.steps = hn::IfThenZeroElse(to_polish, s.steps);
    const MI polished = hn::And(s.polishing, converged);
    s.polishing = hn::Or(s.polishing, to_polish);

    // A pass still moving ends at its 500th step, or when its state is the one kept: the rule
    // of iterate and is_checkpoint in every lane, compared after step kFirstCheckpoint, kept at
    // the powers of two from it on (steps & (steps - 1) is 0).
    const MI vanished = AsInt(step.vanished);
    const MI moving = hn::Not(hn::Or(vanished, converged));
    const VI bits_x = hn::BitCast(di, s.x);
    const VI bits_y = hn::BitCast(di, s.y);
    const MI exhausted = hn::And(moving, hn::Eq(s.steps, max_steps));
    // Where every pass is still below step kFirstCheckpoint (short passes, as most are), no
    // state is kept or compared.
    const MI watched = hn::Lt(before_first_checkpoint, s.steps);
    MI repeated = hn::FirstN(di, 0);
    if (!hn::AllFalse(di, watched)) {
      repeated = hn::And(hn::And(moving, hn::Lt(first_checkpoint, s.steps)),
                         hn::And(hn::Eq(bits_x, s.kept_x), hn::Eq(bits_y, s.kept_y)));
      const MI checkpoint =
          hn::And(watched, hn::Eq(hn::And(s.steps, hn::Sub(s.steps, one)), hn::Zero(di)));
      s.kept_x = hn::IfThenElse(checkpoint, bits_x, s.kept_x);
      s.kept_y = hn::IfThenElse(checkpoint, bits_y, s.kept_y);
    }

    MI ended = hn::And(s.busy, hn::Or(hn::Or(vanished, polished), hn::Or(exhausted, repeated)));
    if (hn::AllFalse(di, ended)) continue;

    // A polishing pass whose state repeats ends where its 500th step would: it takes the steps
    // left in the cycle first, which repeat moves it has made.
    const MI cycling = hn::And(hn::And(ended, s.polishing), repeated);
    if (HWY_UNLIKELY(!hn::AllFalse(di, cycling))) {
      alignas(64) std::int32_t steps[kMaxLanes];
      std::uint8_t going_on[8] = {};
      hn::Store(s.steps, di, steps);
      for (std::uint32_t rest = BitsOf(cycling); rest != 0; rest &= rest - 1) {
        const int l = LowestLane(rest);
        const int left = steps_left_in_cycle(steps[l]);
        if (left > 0) {
          steps[l] = kMaxSteps - left;
          going_on[l / 8] = static_cast<std::uint8_t>(going_on[l / 8] | 1 << l % 8);
        }
      }
      s.steps = hn::Load(di, steps);
      ended = hn::AndNot(hn::LoadMaskBits(di, going_on), ended);
    }
    const MI accepting = hn::And(ended, s.polishing);
    const MI first_passes = hn::AndNot(s.polishing, ended);
    if (!hn::AllFalse(di, first_passes)) FirstPassesEnded(first_passes, lanes, s);
    if (!hn::AllFalse(di, accepting)) AcceptRoots(accepting, step.vanished, lanes, run, s);
  }
  if (!hn::AllFalse(di, s.ended)) TakeResults(lanes, run, s);
  StoreSearches(s, lanes);
}

// The run's searches (lane_kernel.h): the gains from lanes.next_gain on searched until the gains
// lanes.first to lanes.first + lanes.count - 1 have ended (or, once lanes are idle with no gain
// left to start, those of them that have), each result in its gain's slot.
HWY_INLINE void SearchLanes(LaneBuffers& lanes) {
  Run run{lanes.n, 0};
  for (int b = 0; b < lanes.count; ++b) {
    const int gain = lanes.first + b;
    if (lanes.ended_gain[LaneBuffers::slot(gain)] == gain) run.ended = run.ended + 1;
  }
  Search(lanes, run);
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace polepath
HWY_AFTER_NAMESPACE();

#endif  // POLEPATH_LANES_LANE_SEARCH_INL_H_
