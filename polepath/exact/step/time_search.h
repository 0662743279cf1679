// The times at which the step response does something: the zeros of g(t) = s y^(order)(t) - c
// on (0, T] (the level crossings of y for order 0, its turning points for order 1) isolated in
// intervals by bisection with interval evaluation, and the largest value of s y over (0, T] by
// branch and bound over its turning points. Near t = 0, where y and its derivatives start from
// their values at 0+, the first derivative of g that is not zero there keeps g from a zero on
// a first interval (0, delta]. Every interval is proven, or said to be unresolved (a tangency,
// two zeros closer than the bisection goes, or too little precision).
#pragma once

#include <array>

#include "polepath/exact/step/closed_loop.h"
#include "polepath/exact/step/step_terms.h"

namespace polepath::exact::step {

// An interval of times [lo, hi] with exact ends.
class Span {
 public:
  Span();
  ~Span();
  Span(const Span& other);
  Span& operator=(const Span& other);

  void set(const arf_t lo, const arf_t hi);
  void set_point(const arf_t t) { set(t, t); }
  void ball(arb_t out) const;
  void midpoint(arf_t out) const;
  arf_srcptr lo() const { return lo_; }
  arf_srcptr hi() const { return hi_; }
  arf_ptr lo() { return lo_; }
  arf_ptr hi() { return hi_; }

 private:
  arf_struct lo_[1];
  arf_struct hi_[1];
};

// g(t) = sign * y^(order)(t) - level, level 0 unless given.
class TimeFunction {
 public:
  TimeFunction(StepTerms& terms, const ClosedLoop& loop, int order, int sign,
               const fmpq* level = nullptr)
      : terms_(terms), loop_(loop), order_(order), sign_(sign), level_(level) {}

  // The derivative of the given order of g at t.
  void value(arb_t out, const arb_t t, int derivative = 0) const;
  // g (or its derivative) over the span, by a Taylor form about its midpoint.
  void enclose(arb_t out, const Span& span, int derivative = 0) const;
  // The sign of g at t: -1 or 1, 0 where the ball does not tell.
  int sign_at(const arf_t t) const;
  // g^(j)(0+), exactly.
  void at_zero(fmpq_t out, int j) const;
  // The order of the first derivative of g that is not zero at 0+; -1 when g is identically
  // zero (every derivative up to the loop's degree is).
  int first_nonzero_at_zero() const;
  StepTerms& terms() const { return terms_; }
  int sign() const { return sign_; }

 private:
  bool series_values(arb_ptr out, const arb_t t, int k, int count) const;
  // The derivatives from .. from + N - 1 of g at t.
  template <std::size_t N>
  void values(std::array<Arb, N>& out, const arb_t t, int from) const;

  StepTerms& terms_;
  const ClosedLoop& loop_;
  int order_;
  int sign_;
  const fmpq* level_;
};

// A zero of g in a span: simple (g changes sign across it and g' does not vanish in it) or
// unresolved.
struct FoundZero {
  Span span;
  bool simple = false;
};

class ZeroVisitor {
 public:
  // False to stop the scan.
  virtual bool visit(const FoundZero& zero) = 0;

 protected:
  ~ZeroVisitor() = default;
};

// Visits the zeros of g on (0, T] in ascending or descending order; false when the scan was cut
// short by the deadline or g is identically zero.
bool scan_zeros(const TimeFunction& g, const arf_t T, bool ascending, ZeroVisitor& visitor,
                const Deadline& deadline);

// Halves a simple zero's span `times` times, raising the precision where the sign at a
// midpoint is not told; false when that cannot be done.
bool refine_zero(const TimeFunction& g, Span& span, int times);

// Where the largest value of s y on (0, T] is reached.
enum class ExtremeAt : unsigned char {
  kZeroPlus,  // approached as t -> 0+: the value s y(0+)
  kInside,    // at a turning point inside
  kEnd,       // at t = T
};

struct Extreme {
  ExtremeAt at = ExtremeAt::kInside;
  Span span;  // the turning point's span; [0, 0] or [T, T] for the ends
  bool simple = true;
};

// The most turning points that may still hold the largest value at once.
inline constexpr int kMaxContenders = 16;

// The largest value of s y on (0, T] and where it is first reached, decided: false when that
// is not done by the deadline (two values that do not part, an unresolved turning point that
// may hold it, or too many).
bool find_largest(StepTerms& terms, const ClosedLoop& loop, int sign, const arf_t T,
                  const Deadline& deadline, Extreme& out);

// Tightens the value of s y at the extreme: its span halved, the precision raised where that
// no longer narrows the value (or where the extreme is a point); false when neither can be.
bool refine_extreme(StepTerms& terms, const ClosedLoop& loop, int sign, Extreme& e);

// s y at the extreme, as a ball.
void extreme_value(arb_t out, StepTerms& terms, const ClosedLoop& loop, int sign, const Extreme& e);

}  // namespace polepath::exact::step
