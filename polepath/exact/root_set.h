// The roots of squarefree integer polynomials as Arb's isolating balls, tightened on demand
// (for the listing's roots and the landmarks alike), and the exact questions asked about them: is
// this root a root of another polynomial, does it lie on a given vertical or horizontal line, which
// root of a polynomial of values is this value. Every answer is exact; where it cannot be had by
// the deadline, the caller is told so.
#pragma once

#include "polepath/exact/holders.h"
#include "polepath/exact/rounding.h"

namespace polepath::exact {

// The roots of a squarefree polynomial, each in a ball that holds it and no other root; a
// real root's ball has an imaginary part of exactly 0. Refining keeps each root's index.
class RootSet {
 public:
  RootSet() = default;
  RootSet(const RootSet&) = delete;
  RootSet& operator=(const RootSet&) = delete;

  // Isolates the roots of f (squarefree, degree 0 to kMaxRootDegree), starting Arb's
  // iteration from the Newton polygon; false when that is not done by the deadline or by the
  // last precision, or f is of a larger degree.
  bool isolate(const fmpz_poly_t f, const Deadline& deadline);
  // Twice the precision; false when that cannot be had by the deadline.
  bool refine(const Deadline& deadline);

  slong degree() const { return degree_; }
  slong precision() const { return precision_; }
  const fmpz_poly_struct* poly() const { return f_.v; }
  acb_srcptr root(slong i) const { return roots_.v + i; }
  bool is_real(slong i) const { return arb_is_zero(acb_imagref(roots_.v + i)); }
  // A root of positive imaginary part.
  bool is_upper(slong i) const { return !is_real(i) && arb_is_positive(acb_imagref(roots_.v + i)); }

 private:
  bool find(acb_srcptr starts, slong precision);
  bool iterate(acb_srcptr starts, slong precision);
  // Whether the next, doubled precision can be had before the deadline: a step costs about
  // four times the one before it (twice the digits, and more of them moved).
  bool affords_next(const Deadline& deadline) const;

  FmpzPoly f_;
  AcbVector roots_{kMaxRootDegree};
  AcbVector work_{2 * kMaxRootDegree};  // the starts, then the iteration's trial roots
  slong degree_ = 0;
  slong precision_ = 0;
  ExactClock::duration last_step_{};
};

// g evaluated at root i, at the set's precision.
void evaluate_at_root(acb_t out, const RootSet& set, slong i, const fmpz_poly_t g);

// Whether root i of the set is a root of g: with h = gcd(f, g) and f = h k, exactly one of
// h and k vanishes there, and the root is tightened until the other one's ball excludes 0.
// False in `decided` when that is not done by the deadline.
bool is_root_of(RootSet& set, slong i, const fmpz_poly_t g, const Deadline& deadline,
                bool& decided);

// Whether root i lies on the line Re s = m (vertical) or Im s = m (horizontal): the roots of f
// on that line are counted exactly, and the balls tightened until as many of them meet it.
bool on_line(RootSet& set, slong i, const fmpq_t m, bool vertical, const Deadline& deadline,
             bool& decided);

// The real or the imaginary part of root i, for rounding.
class RootPart : public ExactReal {
 public:
  RootPart(RootSet& set, slong i, bool imaginary, const Deadline& deadline)
      : set_(set), i_(i), imaginary_(imaginary), deadline_(deadline) {}
  void ball(arb_t out) override;
  bool refine() override { return set_.refine(deadline_); }
  bool equals(const fmpq_t m) override;

 private:
  RootSet& set_;
  slong i_;
  bool imaginary_;
  const Deadline& deadline_;
};

// A value known as a ball that the tightening of some roots tightens.
class ComplexValue {
 public:
  virtual void ball(acb_t out) = 0;
  virtual bool refine() = 0;

 protected:
  ~ComplexValue() = default;
};

// The value -a(r)/b(r) at root i (b non-zero there), as a ball.
class RatioAtRoot : public ComplexValue {
 public:
  RatioAtRoot(RootSet& set, slong i, const fmpz_poly_t a, const fmpz_poly_t b,
              const Deadline& deadline)
      : set_(set), i_(i), a_(a), b_(b), deadline_(deadline) {}
  void ball(acb_t out) override;
  bool refine() override { return set_.refine(deadline_); }

 private:
  friend class GainAtRoot;
  RootSet& set_;
  slong i_;
  const fmpz_poly_struct* a_;
  const fmpz_poly_struct* b_;
  const Deadline& deadline_;
};

// The real value -a(r)/b(r) at root i (b non-zero there): a gain K = -D(s)/N(s) at a point of
// the locus where K is known to be real. It is m exactly where r is a root of a + m b.
class GainAtRoot : public ExactReal {
 public:
  GainAtRoot(RootSet& set, slong i, const fmpz_poly_t a, const fmpz_poly_t b,
             const Deadline& deadline)
      : ratio_(set, i, a, b, deadline) {}
  void ball(arb_t out) override;
  bool refine() override { return ratio_.refine(); }
  bool equals(const fmpq_t m) override;

 private:
  RatioAtRoot ratio_;
};

// Which root of `values` the value is, for a value known to be one of them: the one root
// whose ball its ball meets, both tightened until exactly one does. -1 when that is not
// decided by the deadline.
slong identify(RootSet& values, ComplexValue& value, const Deadline& deadline);

}  // namespace polepath::exact
