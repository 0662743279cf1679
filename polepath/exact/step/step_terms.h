// The step response of a closed loop T(s) = num(s)/den(s) as a sum of exponential terms in
// ball arithmetic: with the distinct poles p of Y(s) = T(s)/s (0, and the roots of den) and
// their exact multiplicities m (squarefree factorisation, each factor's roots isolated by a
// RootSet), the residues of Y give
//     y(t) = sum over p of e^(p t) (a_0 + a_1 t + a_2 t^2/2! + ... + a_(m-1) t^(m-1)/(m-1)!)
// for t > 0, where a_k is the residue coefficient of 1/(s - p)^(k+1); the pole at 0, simple for
// a den with den(0) != 0, gives the final value T(0). A pair of complex roots is one term of
// twice the real part. Every derivative of y and a bound of the tail come from
// the same terms; raising the precision tightens the roots and recomputes the residues.
#pragma once

#include <array>

#include "polepath/exact/root_set.h"

namespace polepath::exact::step {

// The largest degree of the closed loop's denominator: that of D + K N.
inline constexpr slong kMaxLoopDegree = kMaxOrder;
// The poles of Y(s) = T(s)/s: those and s = 0.
inline constexpr slong kMaxPoles = kMaxLoopDegree + 1;

class StepTerms {
 public:
  StepTerms() = default;
  StepTerms(const StepTerms&) = delete;
  StepTerms& operator=(const StepTerms&) = delete;

  // The terms of num/den (proper, den not zero and of degree up to kMaxLoopDegree), and the
  // derivatives of y at 0+ (`count` of them, kept as balls at the terms' precision); false
  // when the roots or the residues are not had by the deadline.
  bool form(const fmpq_poly_t num, const fmpq_poly_t den, const Fmpq* at_zero, int count,
            const Deadline& deadline);
  // The roots at twice the precision and the residues again; false past the deadline or the
  // last precision.
  bool raise_precision();

  slong precision() const { return precision_; }
  int root_count() const { return count_; }
  // Pole i of Y (real, or of positive imaginary part) and its multiplicity; pole 0 is s = 0
  // exactly.
  acb_srcptr root(int i) const { return roots_.v + i; }
  int multiplicity(int i) const { return multiplicity_[i]; }
  bool is_real(int i) const { return arb_is_zero(acb_imagref(roots_.v + i)); }
  // A real root of den is pole i > 0 of Y; complex ones are not on the real axis.
  // The exact test whether root i lies on Re s = m.
  bool on_vertical(int i, const fmpq_t m, bool& decided);
  // The sign of pole i's real part, exactly (0 on the jw-axis); false in `decided` when that is
  // not had by the deadline.
  int real_part_sign(int i, bool& decided);
  // Whether pole i is real and exactly m.
  bool real_root_equals(int i, const fmpq_t m, bool& decided);

  // The derivative of the given order of y at t (a ball: a point or an interval of times).
  void derivative(arb_t out, const arb_t t, int order) const;
  // The derivatives of orders from .. from + count - 1 (count up to kMaxDerivatives) at t, the
  // exponentials shared.
  static constexpr int kMaxDerivatives = 16;
  void derivatives(arb_ptr out, const arb_t t, int from, int count) const;

  // Up to where the Taylor series of y at 0+ is used in its place: 4 / max |p| (0 without
  // poles other than s = 0). There the exponential terms cancel to a y of the size of t^r.
  void series_reach(arf_t out) const;
  // y^(i)(0+) as a ball; 0 past the count given.
  arb_srcptr at_zero(int i) const { return at_zero_.v + (i < at_zero_count_ ? i : kMaxAtZero); }

  // A bound of |y(t) - T(0)| for every t >= T, for a loop whose roots all lie in the open left
  // half-plane: the sum of the magnitudes at T of the terms other than that of s = 0, each
  // decreasing from T on. False when T is too early for that (a term t^k e^(pt) still grows).
  bool tail_bound(arf_t out, const arf_t T) const;
  // The first T (a power of two) with a tail bound below `below`; false when none is found.
  bool tail_time(arf_t T, const arf_t below) const;

  // The sign of y(t) - T(0) for every t >= T: where one real root lies strictly right of every
  // other root, its highest term outweighs the rest from some T on. False when no real root
  // does, or when that is not shown.
  bool eventual_sign(int& sign, arf_t T) const;

 private:
  bool find_roots(const Deadline& deadline);
  bool compute_residues();
  void update_reach();
  int coefficient_index(int root) const { return offset_[root]; }

  // num and s den.
  FmpqPoly num_, den_;
  const Deadline* deadline_ = nullptr;
  // Each squarefree factor of den with its exponent, and its roots.
  std::array<RootSet, kMaxLoopDegree> sets_;
  std::array<slong, kMaxLoopDegree> exponent_{};
  int factors_ = 0;
  // The distinct roots kept (real ones and those of positive imaginary part), where they come
  // from, and their residue coefficients a_0 .. a_(m-1) from offset_[i] on.
  AcbVector roots_{kMaxPoles};
  AcbVector coefficients_{kMaxPoles};
  std::array<int, kMaxPoles> multiplicity_{}, set_of_{}, index_in_set_{}, offset_{};
  int count_ = 0;
  slong precision_ = 0;
  static constexpr int kMaxAtZero = 64;
  const Fmpq* at_zero_exact_ = nullptr;
  int at_zero_count_ = 0;
  ArbVector at_zero_{kMaxAtZero + 1};
  Arf reach_;
};

}  // namespace polepath::exact::step
