#include "polepath/exact/step/time_search.h"

namespace polepath::exact::step {

namespace {

// Spans narrower than this part of T are not split further.
constexpr slong kNarrowestSpanBits = 56;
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

void TimeFunction::value(arb_t out, const arb_t t, int derivative) const {
  terms_.derivative(out, t, order_ + derivative);
  if (sign_ < 0) arb_neg(out, out);
  if (derivative == 0 && level_ != nullptr) {
    Arb level;
    arb_set_fmpq(level.v, level_, terms_.precision());
    arb_sub(out, out, level.v, terms_.precision());
  }
}

void TimeFunction::enclose(arb_t out, const Span& span) const {
  Arb t, at_mid, slope, reach;
  if (arf_equal(span.lo(), span.hi())) {
    arb_set_arf(t.v, span.lo());
    value(out, t.v);
    return;
  }
  Arf mid;
  span.midpoint(mid.v);
  arb_set_arf(t.v, mid.v);
  value(at_mid.v, t.v);
  span.ball(t.v);
  value(slope.v, t.v, 1);
  // [-r, r] with r the half width.
  arb_zero(reach.v);
  Arf half;
  arf_sub(half.v, span.hi(), span.lo(), ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_mul_2exp_si(half.v, half.v, -1);
  arf_get_mag(arb_radref(reach.v), half.v);
  const slong prec = terms_.precision();
  arb_mul(slope.v, slope.v, reach.v, prec);
  arb_add(at_mid.v, at_mid.v, slope.v, prec);
  Arb direct;
  value(direct.v, t.v);
  if (!arb_is_finite(at_mid.v) || !arb_intersection(out, at_mid.v, direct.v, prec)) {
    arb_set(out, arb_is_finite(at_mid.v) ? at_mid.v : direct.v);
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

bool scan_zeros(const TimeFunction& g, const arf_t T, bool ascending, ZeroVisitor& visitor,
                const Deadline& deadline) {
  Arf delta;
  if (!zero_free_start(g, T, delta.v, deadline)) return false;
  if (arf_cmp(delta.v, T) >= 0) return true;
  SpanStack stack;
  stack.push(delta.v, T);
  Arb ball, v;
  while (!stack.empty()) {
    if (deadline.passed()) return false;
    const Span span = stack.pop();
    g.enclose(v.v, span);
    if (!arb_contains_zero(v.v)) continue;
    span.ball(ball.v);
    g.value(v.v, ball.v, 1);
    if (!arb_contains_zero(v.v)) {
      const int lo = g.sign_at(span.lo());
      const int hi = g.sign_at(span.hi());
      if (lo != 0 && hi != 0) {
        if (lo != hi && !visitor.visit({span, true})) return true;
        continue;
      }
    }
    if (narrow(span, T)) {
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
  Arb ball, v;
  while (!stack.empty()) {
    if (deadline.passed()) return false;
    const Span span = stack.pop();
    phi.enclose(v.v, span);
    if (!contenders.may_hold(v.v)) continue;
    span.ball(ball.v);
    slope.value(v.v, ball.v);
    if (!arb_contains_zero(v.v)) continue;
    slope.value(v.v, ball.v, 1);
    if (!arb_contains_zero(v.v)) {
      const int lo = slope.sign_at(span.lo());
      const int hi = slope.sign_at(span.hi());
      if (lo != 0 && hi != 0) {
        // A maximum where the slope goes from + to -; a minimum or nothing otherwise.
        if (lo > 0 && hi < 0 && !contenders.add({ExtremeAt::kInside, span, true})) return false;
        continue;
      }
    }
    if (narrow(span, T)) {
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

bool find_largest(StepTerms& terms, const ClosedLoop& loop, int sign, const arf_t T,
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
    return true;
  }
  Arf delta;
  if (!zero_free_start(slope, T, delta.v, deadline)) return false;
  if (arf_cmp(delta.v, T) < 0 &&
      !search_turning_points(phi, slope, delta.v, T, contenders, deadline)) {
    return false;
  }
  for (int round = 0;; ++round) {
    const int top = top_contender(contenders, terms, loop, sign);
    if (top >= 0) {
      out = contenders.at(top);
      return true;
    }
    if (deadline.passed()) return false;
    bool refined = false;
    for (int i = 0; i < contenders.count(); ++i) {
      Extreme& e = contenders.at(i);
      if (e.at != ExtremeAt::kInside || !e.simple) continue;
      if (!refine_zero(slope, e.span, 4)) return false;
      refined = true;
    }
    if ((!refined || round % 4 == 3) && !terms.raise_precision()) return false;
    contenders.prune();
  }
}

}  // namespace polepath::exact::step
