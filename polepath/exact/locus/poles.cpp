#include "polepath/exact/locus/poles.h"

#include <acb_poly.h>
#include <flint/fmpz_poly_factor.h>

#include "polepath/exact/elimination.h"
#include "polepath/exact/root_set.h"

namespace polepath::exact {

namespace {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LandmarkPage;

// What the angles at a root p of multiplicity m are taken from: with P = (s - p)^m R, the
// K > 0 branches leave (or reach) p where (s - p)^m = -K Q(p) / R(p) for the other
// polynomial Q, that is at the angles (arg u + 360 l) / m with u = -Q(p) / P^(m)(p) (m! > 0
// dropped). `other` is Q, `derivative` P^(m); both of the reduced G.
struct AngleSource {
  LandmarkKind kind;
  const fmpz_poly_struct* other;
  FmpzPoly derivative;
};

// The angle (arg u + 360 l) / m in degrees, in (-180, 180], for a u that is not real: then no
// angle is exactly 0 or 180, and none lies halfway between two shown angles either, since
// u / conj(u) would then be a root of unity whose order has a power of 2 that no Galois
// group of a factor of degree 14 / m can hold.
class DirectionAngle : public ExactReal {
 public:
  DirectionAngle(RatioAtRoot& u, RootSet& set, slong l, slong m, const Deadline& deadline)
      : u_(u), set_(set), l_(l), m_(m), deadline_(deadline) {}
  void ball(arb_t out) override {
    const slong prec = set_.precision();
    Acb u;
    Arb pi;
    u_.ball(u.v);
    acb_arg(out, u.v, prec);
    arb_const_pi(pi.v, prec);
    arb_mul_si(out, out, 180, prec);
    arb_div(out, out, pi.v, prec);
    arb_add_si(out, out, 360 * l_, prec);
    arb_div_si(out, out, m_, prec);
    Arb limit;
    arb_set_si(limit.v, 180);
    if (arb_gt(out, limit.v)) arb_sub_si(out, out, 360, prec);
  }
  bool refine() override { return set_.refine(deadline_); }
  bool equals(const fmpq_t) override { return false; }

 private:
  RatioAtRoot& u_;
  RootSet& set_;
  slong l_, m_;
  const Deadline& deadline_;
};

// Whether u is real: a ball that meets the real axis asks the polynomial of the values of u at
// all roots of the factor which of its roots u is, and that root's reality is proven.
bool direction_is_real(RootSet& set, RatioAtRoot& u, const AngleSource& source,
                       const Deadline& deadline, bool& decided) {
  decided = true;
  Acb value;
  for (int tries = 0; tries < 4; ++tries) {
    u.ball(value.v);
    if (!arb_contains_zero(acb_imagref(value.v))) return false;
    if (!set.refine(deadline)) break;
  }
  FmpzPoly minus_other, values;
  fmpz_poly_neg(minus_other.v, source.other);
  decided = false;
  if (!values_polynomial(values.v, set.poly(), minus_other.v, source.derivative.v, deadline)) {
    return false;
  }
  RootSet value_roots;
  if (!value_roots.isolate(values.v, deadline)) return false;
  const slong index = identify(value_roots, u, deadline);
  if (index < 0) return false;
  decided = true;
  return value_roots.is_real(index);
}

// The m angles at the upper root i and at its conjugate, added to the page.
void add_angles(LandmarkPage& page, RootSet& set, slong i, slong m, const AngleSource& source,
                const ShownValue& x, const ShownValue& y, const Deadline& deadline) {
  Landmark line;
  line.kind = source.kind;
  line.x = x;
  line.y = y;
  Landmark mirror = line;
  mirror.y = negated(y);
  RatioAtRoot u(set, i, source.other, source.derivative.v, deadline);
  bool decided = false;
  const bool real = direction_is_real(set, u, source, deadline, decided);
  Acb value;
  for (slong l = 0; l < m; ++l) {
    bool shown = decided;
    if (decided && real) {
      // arg u is 0 or 180 exactly, and so is every angle a rational number of degrees.
      u.ball(value.v);
      while (shown && arb_contains_zero(acb_realref(value.v))) {
        shown = set.refine(deadline);
        u.ball(value.v);
      }
      Fmpq angle;
      const slong degrees = (arb_is_negative(acb_realref(value.v)) ? 180 : 0) + 360 * l;
      // Into (-180, 180]: above 180 one turn less.
      fmpq_set_si(angle.v, degrees > 180 * m ? degrees - 360 * m : degrees, m);
      line.angle = shown_angle(angle.v);
      // The conjugate's u is the same real number: the same angles.
      mirror.angle = line.angle;
    } else if (decided) {
      DirectionAngle angle(u, set, l, m, deadline);
      shown = round_angle(angle, deadline, line.angle);
      mirror.angle = negated(line.angle);
    }
    add_line(page, shown ? line : undecided_line(source.kind));
    add_line(page, shown ? mirror : undecided_line(source.kind));
  }
}

// The line of root i of the set (its conjugate's with `mirror`), shown as its X and Y; false
// when they are not decided by the deadline.
bool root_line(RootSet& set, slong i, LandmarkKind kind, const Deadline& deadline, Landmark& line,
               Landmark& mirror) {
  line = {};
  line.kind = kind;
  RootPart re(set, i, false, deadline), im(set, i, true, deadline);
  bool shown = round_value(re, deadline, line.x);
  if (!set.is_real(i)) shown = shown && round_value(im, deadline, line.y);
  line.place.x = nearest_double(re);
  if (!set.is_real(i)) line.place.y = nearest_double(im);
  mirror = line;
  mirror.y = negated(line.y);
  mirror.place.y = -line.place.y;
  return shown;
}

// The derivative of order m of p.
void set_derivative(fmpz_poly_t out, const fmpz_poly_t p, slong m) {
  fmpz_poly_set(out, p);
  for (slong t = 0; t < m; ++t) fmpz_poly_derivative(out, out);
}

// The lines of the roots of p (of kind `kind`), each as often as its multiplicity; with
// `angles`, where p's roots are those of the reduced G's `reduced` with the same
// multiplicities (N and D without a common factor), the angles at its non-real roots too.
void add_roots(LandmarkPage& page, const fmpq_poly_t p, LandmarkKind kind,
               const TypedSystem& system, const Deadline& deadline,
               const AngleSource* angles = nullptr, const fmpz_poly_struct* reduced = nullptr) {
  if (fmpq_poly_degree(p) < 1) return;
  // Its factorisation costs about a gcd of N and D.
  if (!affords(deadline, system, 1)) {
    for (slong t = 0; t < fmpq_poly_degree(p); ++t) add_line(page, undecided_line(kind));
    if (angles != nullptr) add_line(page, undecided_line(angles->kind));
    return;
  }
  FmpzPoly integer;
  set_primitive(integer.v, p);
  FmpzPolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, integer.v);
  for (slong k = 0; k < factors.v->num; ++k) {
    const fmpz_poly_struct* f = factors.v->p + k;
    const slong times = factors.v->exp[k];
    if (fmpz_poly_degree(f) < 1) continue;
    RootSet set;
    if (!set.isolate(f, deadline)) {
      for (slong t = 0; t < times * fmpz_poly_degree(f); ++t) add_line(page, undecided_line(kind));
      if (angles != nullptr) add_line(page, undecided_line(angles->kind));
      continue;
    }
    for (slong i = 0; i < set.degree(); ++i) {
      if (!set.is_real(i) && !set.is_upper(i)) continue;  // with its upper conjugate
      Landmark line, mirror;
      const bool shown = root_line(set, i, kind, deadline, line, mirror);
      for (slong t = 0; t < times; ++t) {
        add_line(page, shown ? line : undecided_line(kind));
        if (!set.is_real(i)) add_line(page, shown ? mirror : undecided_line(kind));
      }
      if (angles == nullptr || set.is_real(i)) continue;
      if (!shown) {
        add_line(page, undecided_line(angles->kind));
        continue;
      }
      AngleSource source{angles->kind, angles->other, {}};
      set_derivative(source.derivative.v, reduced, times);
      add_angles(page, set, i, times, source, line.x, line.y, deadline);
    }
  }
}

// The angles of the K > 0 branches at the non-real roots of `reduced` (D/g or N/g, of the
// reduced G), each with its multiplicity m there: a root that N and D share but the one has
// more often than the other is a pole (or zero) of the reduced G, and a branch leaves (or
// reaches) it; the part that cancels is a fixed root without angles.
void add_angle_lines(LandmarkPage& page, const fmpz_poly_t reduced, const AngleSource& angles,
                     const TypedSystem& system, const Deadline& deadline) {
  if (fmpz_poly_degree(reduced) < 2) return;
  if (!affords(deadline, system, 1)) {
    add_line(page, undecided_line(angles.kind));
    return;
  }
  FmpzPolyFactors factors;
  fmpz_poly_factor_squarefree(factors.v, reduced);
  for (slong k = 0; k < factors.v->num; ++k) {
    const fmpz_poly_struct* f = factors.v->p + k;
    const slong times = factors.v->exp[k];
    if (fmpz_poly_degree(f) < 2) continue;
    RootSet set;
    if (!set.isolate(f, deadline)) {
      add_line(page, undecided_line(angles.kind));
      continue;
    }
    for (slong i = 0; i < set.degree(); ++i) {
      if (!set.is_upper(i)) continue;  // a non-real root, with its conjugate
      Landmark line, mirror;
      if (!root_line(set, i, angles.kind, deadline, line, mirror)) {
        add_line(page, undecided_line(angles.kind));
        continue;
      }
      AngleSource source{angles.kind, angles.other, {}};
      set_derivative(source.derivative.v, reduced, times);
      add_angles(page, set, i, times, source, line.x, line.y, deadline);
    }
  }
}

// The lines of the roots of `typed` and the angles at those of `reduced`: in one pass where N
// and D have no common factor, so that they are the same roots.
void add_roots_and_angles(LandmarkPage& page, const fmpq_poly_t typed, LandmarkKind kind,
                          const fmpz_poly_t reduced, const AngleSource& angles,
                          const TypedSystem& system, const Deadline& deadline) {
  if (fmpz_poly_degree(system.gz.v) < 1) {
    add_roots(page, typed, kind, system, deadline, &angles, reduced);
    return;
  }
  add_roots(page, typed, kind, system, deadline);
  add_angle_lines(page, reduced, angles, system, deadline);
}

}  // namespace

void add_pole_lines(LandmarkPage& page, const TypedSystem& system, const Deadline& deadline) {
  const AngleSource departure{LandmarkKind::kDeparture, system.nz.v, {}};
  add_roots_and_angles(page, system.d.v, LandmarkKind::kPole, system.dz.v, departure, system,
                       deadline);
}

void add_zero_lines(LandmarkPage& page, const TypedSystem& system, const Deadline& deadline) {
  const AngleSource arrival{LandmarkKind::kArrival, system.dz.v, {}};
  add_roots_and_angles(page, system.n.v, LandmarkKind::kZero, system.nz.v, arrival, system,
                       deadline);
}

void add_fixed_lines(LandmarkPage& page, const TypedSystem& system, const Deadline& deadline) {
  add_roots(page, system.g.v, LandmarkKind::kFixed, system, deadline);
}

}  // namespace polepath::exact
