// What the landmark computation shares inside the exact module: holders that give FLINT's and
// Arb's types their init and clear, the deadline, and the typed numbers as exact rationals.
#pragma once

#include <acb.h>
#include <arb.h>
#include <arf.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include "console/typed_input.h"
#include "polepath/exact/landmark_arithmetic.h"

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
using Arb = Held<arb_struct>;
using Acb = Held<acb_struct>;
using Arf = Held<arf_struct>;

// The first working precision of every ball, doubled as a decision needs; the last one tried.
inline constexpr slong kFirstPrecision = 64;
inline constexpr slong kLastPrecision = slong{1} << 17;

class Deadline {
 public:
  explicit Deadline(LandmarkClock::time_point at) : at_(at) {}
  bool passed() const { return LandmarkClock::now() >= at_; }
  // Whether work that takes `cost` would end before the deadline: a step that cannot be
  // interrupted is not begun when it would not.
  bool allows(LandmarkClock::duration cost) const { return LandmarkClock::now() + cost < at_; }

 private:
  LandmarkClock::time_point at_;
};

// The typed number exactly, as rational::typed_rational gives it.
void set_typed(fmpq_t q, const console::ExactNumber& x);

// The typed coefficients (ascending powers, `count` of them) as a polynomial of its true degree.
void set_typed_polynomial(fmpq_poly_t p, const console::ExactNumber* c, int count);

// The integer polynomial with the roots of p: its numerator, made primitive.
void set_primitive(fmpz_poly_t out, const fmpq_poly_t p);

// p / gcd(p, p'), primitive: the squarefree part of a non-zero p.
void set_squarefree(fmpz_poly_t out, const fmpz_poly_t p);

}  // namespace polepath::exact
