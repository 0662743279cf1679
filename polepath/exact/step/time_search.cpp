#include "polepath/exact/step/time_search.h"

namespace polepath::exact::step {

namespace {

// The Taylor terms of an enclosure over a span.
constexpr int kTaylorTerms = 8;
// Spans narrower than this part of T are not split further.
constexpr slong kNarrowestSpanBits = 56;
// The halvings of a turning point's span when it is found.
constexpr int kTighteningHalvings = 24;
// Spans at most on the stack of a scan: one a level, and the levels are bounded by the
// narrowest span.
constexpr int kStackSize = 2 * kNarrowestSpanBits + 16;

class SpanStack {
 public:
  bool push(const arf_t lo, const arf_t hi) {
    if (count_ == kStackSize) return false;
    spans_[count_++].set(lo, hi);
    return true;
  }
  bool empty() const { return count_ == 0; }
  Span& pop() { return spans_[--count_]; }

 private:
  std::array<Span, kStackSize> spans_;
  int count_ = 0;
};

// A span that stays unresolved at its narrowest is looked at again at a higher precision, up
// to kSharpestPrecision: a tangency stays unresolved at every precision.
constexpr slong kSharpestPrecision = 2048;

bool sharpen(StepTerms& terms) {
  return terms.precision() < kSharpestPrecision && terms.raise_precision();
}

bool narrow(const Span& span, const arf_t T) {
  Arf width, least;
  arf_sub(width.v, span.hi(), span.lo(), ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(least.v, T, -kNarrowestSpanBits);
  return arf_cmp(width.v, least.v) < 0;
}

// Pushes the halves of [lo, hi] so that the one first in the scan's order is popped next.
bool push_halves(SpanStack& stack, const Span& span, bool ascending) {
  Arf mid;
  span.midpoint(mid.v);
  Span left, right;
  left.set(span.lo(), mid.v);
  right.set(mid.v, span.hi());
  const Span& first = ascending ? left : right;
  const Span& second = ascending ? right : left;
  return stack.push(second.lo(), second.hi()) && stack.push(first.lo(), first.hi());
}

// A delta in (0, T] such that g has no zero on (0, delta]: g^(j)([0, delta]) excludes zero for
// the first j with g^(j)(0+) != 0, and g(t) = g^(j)(xi) t^j / j! for some xi in [0, t].
bool zero_free_start(const TimeFunction& g, const arf_t T, arf_t delta, const Deadline& deadline) {
  const int j = g.first_nonzero_at_zero();
  if (j < 0) return false;
  Arb interval, v;
  Arf zero;
  for (;;) {
    arf_set(delta, T);
    const slong halvings = g.terms().precision() / 2;
    for (slong i = 0; i <= halvings; ++i) {
      if (deadline.passed()) return false;
      arb_set_interval_arf(interval.v, zero.v, delta, g.terms().precision());
      g.value(v.v, interval.v, j);
      if (!arb_contains_zero(v.v)) return true;
      arf_mul_2exp_si(delta, delta, -1);
    }
    if (!g.terms().raise_precision()) return false;
  }
}

}  // namespace

Span::Span() {
  arf_init(lo_);
  arf_init(hi_);
}

Span::~Span() {
  arf_clear(lo_);
  arf_clear(hi_);
}

Span::Span(const Span& other) : Span() {
  set(other.lo_, other.hi_);
}

Span& Span::operator=(const Span& other) {
  if (this != &other) set(other.lo_, other.hi_);
  return *this;
}

void Span::set(const arf_t lo, const arf_t hi) {
  arf_set(lo_, lo);
  arf_set(hi_, hi);
}

void Span::ball(arb_t out) const {
  arb_set_interval_arf(out, lo_, hi_, 2 * kFirstPrecision + arf_bits(lo_) + arf_bits(hi_));
}

void Span::midpoint(arf_t out) const {
  arf_add(out, lo_, hi_, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(out, out, -1);
}

// Near t = 0: y^(k)(t) = sum over i < kMarkovCount - k of M_(k+i) t^i/i! + R, |R| at most
// |y^(n)| over [0, t] times |t|^(n-k)/(n-k)! with n = kMarkovCount; the exact derivatives at
// 0+ keep the value's relative accuracy where the exponential terms cancel. The orders
// k .. k + count - 1 at once.
bool TimeFunction::series_values(arb_ptr out, const arb_t t, int k, int count) const {
  Arf reach, hi;
  terms_.series_reach(reach.v);
  arb_get_abs_ubound_arf(hi.v, t, terms_.precision());
  if (arf_is_zero(reach.v) || arf_cmp(hi.v, reach.v) > 0) return false;
  if (kMarkovCount - (k + count) < 4) return false;
  const slong prec = terms_.precision();
  // t^i/i! for i < kMarkovCount - k.
  std::array<Arb, kMarkovCount> power;
  const int terms = kMarkovCount - k;
  arb_one(power[0].v);
  for (int i = 1; i < terms; ++i) {
    arb_mul(power[i].v, power[i - 1].v, t, prec);
    arb_div_ui(power[i].v, power[i].v, static_cast<ulong>(i), prec);
  }
  // y^(n) between 0 and t: within |t| of 0.
  Arb range, remainder, scale, term;
  arb_zero(range.v);
  arb_add_error_arf(range.v, hi.v);
  terms_.derivative(remainder.v, range.v, kMarkovCount);
  for (int c = 0; c < count; ++c) {
    const int order = k + c;
    const int length = kMarkovCount - order;
    arb_zero(out + c);
    for (int i = 0; i < length; ++i)
      arb_addmul(out + c, terms_.at_zero(order + i), power[i].v, prec);
    // |t|^length/length!
    arb_set_arf(scale.v, hi.v);
    arb_pow_ui(scale.v, scale.v, static_cast<ulong>(length), prec);
    Fmpz factorial;
    fmpz_fac_ui(factorial.v, static_cast<ulong>(length));
    arb_div_fmpz(scale.v, scale.v, factorial.v, prec);
    arb_mul(term.v, remainder.v, scale.v, prec);
    Mag bound;
    arb_get_mag(bound.v, term.v);
    arb_add_error_mag(out + c, bound.v);
  }
  return true;
}

void TimeFunction::value(arb_t out, const arb_t t, int derivative) const {
  if (!series_values(out, t, order_ + derivative, 1)) {
    terms_.derivative(out, t, order_ + derivative);
  }
  if (sign_ < 0) arb_neg(out, out);
  if (derivative == 0 && level_ != nullptr) {
    Arb level;
    arb_set_fmpq(level.v, level_, terms_.precision());
    arb_sub(out, out, level.v, terms_.precision());
  }
}

template <std::size_t N>
void TimeFunction::values(std::array<Arb, N>& out, const arb_t t, int from) const {
  // Near 0 from the series, elsewhere from one pass over the terms.
  ArbVector raw(static_cast<slong>(N));
  if (!series_values(raw.v, t, order_ + from, static_cast<int>(N))) {
    terms_.derivatives(raw.v, t, order_ + from, static_cast<int>(N));
  }
  for (std::size_t i = 0; i < N; ++i) {
    arb_swap(out[i].v, raw.v + i);
    if (sign_ < 0) arb_neg(out[i].v, out[i].v);
  }
  if (from == 0 && level_ != nullptr) {
    Arb level;
    arb_set_fmpq(level.v, level_, terms_.precision());
    arb_sub(out[0].v, out[0].v, level.v, terms_.precision());
  }
}

void TimeFunction::enclose(arb_t out, const Span& span, int derivative) const {
  Arb t;
  if (arf_equal(span.lo(), span.hi())) {
    arb_set_arf(t.v, span.lo());
    value(out, t.v, derivative);
    return;
  }
  // g^(j)(m + h) = sum over i < L of g^(j+i)(m) h^i/i! + g^(j+L)(xi) h^L/L!, |h| <= r: the
  // terms' balls at the point m are as tight as the precision, and the remainder's wide ball
  // is scaled down by r^L/L!.
  const slong prec = terms_.precision();
  Arf mid, half;
  span.midpoint(mid.v);
  arf_sub(half.v, span.hi(), span.lo(), ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(half.v, half.v, -1);
  Arb h, sum;
  arb_zero(h.v);
  arb_add_error_arf(h.v, half.v);
  span.ball(t.v);
  value(sum.v, t.v, derivative + kTaylorTerms);
  arb_set_arf(t.v, mid.v);
  std::array<Arb, kTaylorTerms> at_mid;
  values(at_mid, t.v, derivative);
  for (int i = kTaylorTerms - 1; i >= 0; --i) {
    // Horner: sum = g^(j+i)(m) + sum h/(i+1).
    arb_mul(sum.v, sum.v, h.v, prec);
    arb_div_ui(sum.v, sum.v, static_cast<ulong>(i + 1), prec);
    arb_add(sum.v, sum.v, at_mid[i].v, prec);
  }
  Arb direct;
  span.ball(t.v);
  value(direct.v, t.v, derivative);
  if (!arb_is_finite(sum.v) || !arb_intersection(out, sum.v, direct.v, prec)) {
    arb_set(out, arb_is_finite(sum.v) ? sum.v : direct.v);
  }
}

int TimeFunction::sign_at(const arf_t t) const {
  Arb point, v;
  arb_set_arf(point.v, t);
  value(v.v, point.v);
  if (arb_is_positive(v.v)) return 1;
  if (arb_is_negative(v.v)) return -1;
  return 0;
}

void TimeFunction::at_zero(fmpq_t out, int j) const {
  const int index = order_ + j;
  if (index >= kMarkovCount) {
    fmpq_zero(out);
    return;
  }
  fmpq_set(out, loop_.markov[index].v);
  if (sign_ < 0) fmpq_neg(out, out);
  if (j == 0 && level_ != nullptr) fmpq_sub(out, out, level_);
}

int TimeFunction::first_nonzero_at_zero() const {
  const slong degree = fmpq_poly_degree(loop_.den.v);
  Fmpq v;
  for (int j = 0; j <= degree + 1 && order_ + j < kMarkovCount; ++j) {
    at_zero(v.v, j);
    if (!fmpq_is_zero(v.v)) return j;
  }
  return -1;
}

namespace {

// Whether g is monotone on `span` (its derivative's enclosure there excludes 0) with decided,
// nonzero signs at both ends, given in `lo` and `hi`: then g has one zero on the span where
// they differ and none where they agree.
bool monotone_end_signs(const TimeFunction& g, const Span& span, Arb& scratch, int& lo, int& hi) {
  g.enclose(scratch.v, span, 1);
  if (arb_contains_zero(scratch.v)) return false;
  lo = g.sign_at(span.lo());
  hi = g.sign_at(span.hi());
  return lo != 0 && hi != 0;
}

}  // namespace

bool scan_zeros(const TimeFunction& g, const arf_t T, bool ascending, ZeroVisitor& visitor,
                const Deadline& deadline) {
  Arf delta;
  if (!zero_free_start(g, T, delta.v, deadline)) return false;
  if (arf_cmp(delta.v, T) >= 0) return true;
  SpanStack stack;
  stack.push(delta.v, T);
  Arb v;
  while (!stack.empty()) {
    if (deadline.passed()) return false;
    const Span span = stack.pop();
    g.enclose(v.v, span);
    if (!arb_contains_zero(v.v)) continue;
    int lo = 0, hi = 0;
    if (monotone_end_signs(g, span, v, lo, hi)) {
      if (lo != hi && !visitor.visit({span, true})) return true;
      continue;
    }
    if (narrow(span, T)) {
      if (sharpen(g.terms())) {
        if (!stack.push(span.lo(), span.hi())) return false;
        continue;
      }
      if (!visitor.visit({span, false})) return true;
      continue;
    }
    if (!push_halves(stack, span, ascending)) return false;
  }
  return true;
}

bool refine_zero(const TimeFunction& g, Span& span, int times) {
  Arf mid;
  for (int i = 0; i < times; ++i) {
    span.midpoint(mid.v);
    int lo = g.sign_at(span.lo());
    int at = g.sign_at(mid.v);
    while (lo == 0 || at == 0) {
      if (!g.terms().raise_precision()) return false;
      lo = g.sign_at(span.lo());
      at = g.sign_at(mid.v);
    }
    if (at == lo) {
      arf_set(span.lo(), mid.v);
    } else {
      arf_set(span.hi(), mid.v);
    }
  }
  return true;
}

void extreme_value(arb_t out, StepTerms& terms, const ClosedLoop& loop, int sign,
                   const Extreme& e) {
  const TimeFunction phi(terms, loop, 0, sign);
  if (e.at == ExtremeAt::kZeroPlus) {
    Fmpq v;
    phi.at_zero(v.v, 0);
    arb_set_fmpq(out, v.v, terms.precision());
    return;
  }
  phi.enclose(out, e.span);
}

bool refine_extreme(StepTerms& terms, const ClosedLoop& loop, int sign, Extreme& e) {
  if (e.at != ExtremeAt::kInside || !e.simple) return terms.raise_precision();
  const TimeFunction slope(terms, loop, 1, sign);
  Arb before, after;
  extreme_value(before.v, terms, loop, sign, e);
  if (!refine_zero(slope, e.span, 4)) return false;
  extreme_value(after.v, terms, loop, sign, e);
  // A value whose radius no longer halves is held by the precision.
  Mag half;
  mag_mul_2exp_si(half.v, arb_radref(before.v), -1);
  if (mag_cmp(arb_radref(after.v), half.v) > 0) return terms.raise_precision();
  return true;
}

namespace {

class Contenders {
 public:
  Contenders(StepTerms& terms, const ClosedLoop& loop, int sign)
      : terms_(terms), loop_(loop), sign_(sign) {}

  // False when there is no room left.
  bool add(const Extreme& e) {
    if (count_ == kMaxContenders) return false;
    list_[count_++] = e;
    prune();
    return true;
  }
  // Whether a span whose values lie in `v` may still hold the largest value.
  bool may_hold(const arb_t v) {
    Arb best;
    lower(best.v);
    return !arb_lt(v, best.v);
  }
  // Drops the contenders that lie below another one.
  void prune() {
    Arb best, v;
    lower(best.v);
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      extreme_value(v.v, terms_, loop_, sign_, list_[i]);
      if (!arb_lt(v.v, best.v)) list_[kept++] = list_[i];
    }
    count_ = kept;
  }
  int count() const { return count_; }
  Extreme& at(int i) { return list_[i]; }

 private:
  // A ball whose value is the largest lower bound of the contenders.
  void lower(arb_t out) {
    Arf best, bound;
    Arb v;
    for (int i = 0; i < count_; ++i) {
      extreme_value(v.v, terms_, loop_, sign_, list_[i]);
      arb_get_lbound_arf(bound.v, v.v, terms_.precision());
      if (i == 0 || arf_cmp(bound.v, best.v) > 0) arf_set(best.v, bound.v);
    }
    arb_set_arf(out, best.v);
  }

  StepTerms& terms_;
  const ClosedLoop& loop_;
  int sign_;
  std::array<Extreme, kMaxContenders> list_;
  int count_ = 0;
};

// Turning points of phi on [delta, T] that may hold its largest value, into the contenders.
bool search_turning_points(const TimeFunction& phi, const TimeFunction& slope, const arf_t delta,
                           const arf_t T, Contenders& contenders, const Deadline& deadline) {
  SpanStack stack;
  stack.push(delta, T);
  Arb v;
  while (!stack.empty()) {
    if (deadline.passed()) return false;
    const Span span = stack.pop();
    phi.enclose(v.v, span);
    if (!contenders.may_hold(v.v)) continue;
    slope.enclose(v.v, span);
    if (!arb_contains_zero(v.v)) continue;
    int lo = 0, hi = 0;
    if (monotone_end_signs(slope, span, v, lo, hi)) {
      // A maximum where the slope goes from + to -; a minimum or nothing otherwise.
      if (lo > 0 && hi < 0) {
        // Tightened at once, so that its value parts from the other turning points'.
        Extreme turning{ExtremeAt::kInside, span, true};
        if (!refine_zero(slope, turning.span, kTighteningHalvings) || !contenders.add(turning)) {
          return false;
        }
      }
      continue;
    }
    if (narrow(span, T)) {
      if (sharpen(phi.terms())) {
        if (!stack.push(span.lo(), span.hi())) return false;
        continue;
      }
      if (!contenders.add({ExtremeAt::kInside, span, false})) return false;
      continue;
    }
    if (!push_halves(stack, span, true)) return false;
  }
  return true;
}

// The one contender that lies above all others, or -1.
int top_contender(Contenders& contenders, StepTerms& terms, const ClosedLoop& loop, int sign) {
  Arb a, b;
  for (int i = 0; i < contenders.count(); ++i) {
    extreme_value(a.v, terms, loop, sign, contenders.at(i));
    bool above = true;
    for (int j = 0; j < contenders.count() && above; ++j) {
      if (j == i) continue;
      extreme_value(b.v, terms, loop, sign, contenders.at(j));
      above = arb_gt(a.v, b.v);
    }
    if (above) return i;
  }
  return -1;
}

}  // namespace

namespace {

enum class Search : unsigned char { kDone, kCrowded, kFailed };

// One search for the largest value at the terms' present precision.
Search search_largest(StepTerms& terms, const ClosedLoop& loop, int sign, const arf_t T,
                      const Deadline& deadline, Extreme& out) {
  const TimeFunction phi(terms, loop, 0, sign);
  const TimeFunction slope(terms, loop, 1, sign);
  Contenders contenders(terms, loop, sign);
  Extreme zero_plus{ExtremeAt::kZeroPlus, {}, true};
  contenders.add(zero_plus);
  Extreme end{ExtremeAt::kEnd, {}, true};
  end.span.set_point(T);
  contenders.add(end);
  if (slope.first_nonzero_at_zero() < 0) {
    // y is constant on t > 0: its value is reached at once.
    out = zero_plus;
    return Search::kDone;
  }
  Arf delta;
  if (!zero_free_start(slope, T, delta.v, deadline)) return Search::kFailed;
  if (arf_cmp(delta.v, T) < 0 &&
      !search_turning_points(phi, slope, delta.v, T, contenders, deadline)) {
    return deadline.passed() ? Search::kFailed : Search::kCrowded;
  }
  for (int round = 0;; ++round) {
    const int top = top_contender(contenders, terms, loop, sign);
    if (top >= 0) {
      out = contenders.at(top);
      return Search::kDone;
    }
    if (deadline.passed()) return Search::kFailed;
    bool refined = false;
    for (int i = 0; i < contenders.count(); ++i) {
      Extreme& e = contenders.at(i);
      if (e.at != ExtremeAt::kInside || !e.simple) continue;
      if (!refine_zero(slope, e.span, 4)) return Search::kFailed;
      refined = true;
    }
    if ((!refined || round % 4 == 3) && !terms.raise_precision()) return Search::kFailed;
    contenders.prune();
  }
}

}  // namespace

bool find_largest(StepTerms& terms, const ClosedLoop& loop, int sign, const arf_t T,
                  const Deadline& deadline, Extreme& out) {
  // Too many turning points that the balls cannot part: again at a higher precision.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const Search result = search_largest(terms, loop, sign, T, deadline, out);
    if (result == Search::kDone) return true;
    if (result == Search::kFailed || !terms.raise_precision()) return false;
  }
  return false;
}

}  // namespace polepath::exact::step
