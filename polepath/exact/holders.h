// The exact toolkit's ground: holders that give FLINT's and Arb's types their init and clear,
// the working precisions, the deadline, and the typed numbers as exact rationals.
//
// A new computation of the exact module is a file of exact/ (or of a sub-room such as locus/)
// that includes this header for its values, root_set.h for the roots of an integer polynomial
// (isolated from the Newton polygon's starts, tightened on demand, each root's index kept),
// rounding.h for values shown to the page's digits (a value of its own as an ExactReal), and
// elimination.h for resultants and discriminants; its entry in the module's table of functions
// (exact_functions.h) is set in module.cpp.
#pragma once

#include <acb.h>
#include <acb_poly.h>
#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <flint/fmpz_vec.h>

#include "console/typed_input.h"
#include "polepath/exact/degree_bounds.h"
#include "polepath/exact/exact_functions.h"

namespace polepath::exact {

// Each type's init and clear under one name, for Held.
inline void init(fmpz* x) {
  fmpz_init(x);
}
inline void clear(fmpz* x) {
  fmpz_clear(x);
}
inline void init(fmpq* x) {
  fmpq_init(x);
}
inline void clear(fmpq* x) {
  fmpq_clear(x);
}
inline void init(fmpz_poly_struct* x) {
  fmpz_poly_init(x);
}
inline void clear(fmpz_poly_struct* x) {
  fmpz_poly_clear(x);
}
inline void init(fmpq_poly_struct* x) {
  fmpq_poly_init(x);
}
inline void clear(fmpq_poly_struct* x) {
  fmpq_poly_clear(x);
}
inline void init(fmpz_poly_factor_struct* x) {
  fmpz_poly_factor_init(x);
}
inline void clear(fmpz_poly_factor_struct* x) {
  fmpz_poly_factor_clear(x);
}
inline void init(arb_struct* x) {
  arb_init(x);
}
inline void clear(arb_struct* x) {
  arb_clear(x);
}
inline void init(acb_struct* x) {
  acb_init(x);
}
inline void clear(acb_struct* x) {
  acb_clear(x);
}
inline void init(arf_struct* x) {
  arf_init(x);
}
inline void clear(arf_struct* x) {
  arf_clear(x);
}
inline void init(mag_struct* x) {
  mag_init(x);
}
inline void clear(mag_struct* x) {
  mag_clear(x);
}
inline void init(acb_poly_struct* x) {
  acb_poly_init(x);
}
inline void clear(acb_poly_struct* x) {
  acb_poly_clear(x);
}

// One value of a FLINT or Arb type T (fmpz, fmpq, fmpz_poly_struct, arb_struct, ...), set up
// and given back with the type's own functions; `v` decays to the pointer the library takes.
template <typename T>
struct Held {
  T v[1];
  Held() { init(v); }
  ~Held() { clear(v); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

using Fmpz = Held<fmpz>;
using Fmpq = Held<fmpq>;
using FmpzPoly = Held<fmpz_poly_struct>;
using FmpqPoly = Held<fmpq_poly_struct>;
using FmpzPolyFactors = Held<fmpz_poly_factor_struct>;
using Arb = Held<arb_struct>;
using Acb = Held<acb_struct>;
using Arf = Held<arf_struct>;
using AcbPoly = Held<acb_poly_struct>;
using Mag = Held<mag_struct>;

// Each vector type's init and clear under one name, for HeldVector.
inline fmpz* init_vector(fmpz*, slong n) {
  return _fmpz_vec_init(n);
}
inline void clear_vector(fmpz* v, slong n) {
  _fmpz_vec_clear(v, n);
}
inline arb_ptr init_vector(arb_ptr, slong n) {
  return _arb_vec_init(n);
}
inline void clear_vector(arb_ptr v, slong n) {
  _arb_vec_clear(v, n);
}
inline acb_ptr init_vector(acb_ptr, slong n) {
  return _acb_vec_init(n);
}
inline void clear_vector(acb_ptr v, slong n) {
  _acb_vec_clear(v, n);
}

// n values of a FLINT or Arb type T in one vector, set up and given back together.
template <typename T>
struct HeldVector {
  T* v;
  slong n;
  explicit HeldVector(slong count) : v(init_vector(static_cast<T*>(nullptr), count)), n(count) {}
  ~HeldVector() { clear_vector(v, n); }
  HeldVector(const HeldVector&) = delete;
  HeldVector& operator=(const HeldVector&) = delete;
};

using FmpzVector = HeldVector<fmpz>;
using ArbVector = HeldVector<arb_struct>;
using AcbVector = HeldVector<acb_struct>;

// Working precisions: from the first, doubled until a question is decided; the last is far
// beyond any root separation of the polynomials formed here and only guards against a loop
// without end.
inline constexpr slong kFirstPrecision = 64;
inline constexpr slong kLastPrecision = slong{1} << 18;

// When work must end. The listing's functions have none (never()): they end when decided.
class Deadline {
 public:
  explicit Deadline(ExactClock::time_point at) : at_(at) {}
  static Deadline never() { return Deadline(ExactClock::time_point::max()); }
  bool passed() const { return at_ != ExactClock::time_point::max() && ExactClock::now() >= at_; }
  // Whether work that takes `cost` would end before the deadline: a step that cannot be
  // interrupted is not begun when it would not.
  bool allows(ExactClock::duration cost) const {
    return at_ == ExactClock::time_point::max() || ExactClock::now() + cost < at_;
  }

 private:
  ExactClock::time_point at_;
};

// The typed number exactly, as rational::typed_rational gives it.
void set_typed(fmpq_t q, const console::ExactNumber& x);

// A double's value exactly.
void set_double(fmpq_t q, double v);

// The typed coefficients (ascending powers, `count` of them) as a polynomial of its true degree.
void set_typed_polynomial(fmpq_poly_t p, const console::ExactNumber* c, int count);

// The integer polynomial with the roots of p: its numerator, made primitive.
void set_primitive(fmpz_poly_t out, const fmpq_poly_t p);

// p / gcd(p, p'), primitive: the squarefree part of a non-zero p.
void set_squarefree(fmpz_poly_t out, const fmpz_poly_t p);

// A rational strictly between low < high: the simplest one in the middle half of the gap.
void set_simplest_inside(fmpq_t out, const fmpq_t low, const fmpq_t high);

// The ends of the ball x as rationals; false, with nothing set, for a ball that is not finite
// (an infinite radius or end, or NaN), which Arb cannot convert and would abort on.
bool set_ends(const arb_t x, fmpq_t low, fmpq_t high);

}  // namespace polepath::exact
