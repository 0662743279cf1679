#include "polepath/exact/locus/system.h"

namespace polepath::exact {

using landmarks::Landmark;
using landmarks::LandmarkKind;
using landmarks::LandmarkPage;
using landmarks::LineForm;
using landmarks::PageStatus;

namespace {

void form_typed_system(TypedSystem& s, const console::ExactNumber* cn, int count_n,
                       const console::ExactNumber* cd, int count_d) {
  set_typed_polynomial(s.n.v, cn, count_n);
  set_typed_polynomial(s.d.v, cd, count_d);
  s.status = PageStatus::kLandmarks;
  // gcd(0, D) is D made monic: where N is zero every root of D is fixed, and likewise.
  fmpq_poly_gcd(s.g.v, s.n.v, s.d.v);
  set_primitive(s.gz.v, s.g.v);
  if (fmpq_poly_is_zero(s.n.v)) {
    s.status = PageStatus::kNumeratorZero;
    return;
  }
  if (fmpq_poly_is_zero(s.d.v)) {
    s.status = PageStatus::kDenominatorZero;
    return;
  }
  FmpqPoly n1, d1;
  fmpq_poly_div(n1.v, s.n.v, s.g.v);
  fmpq_poly_div(d1.v, s.d.v, s.g.v);
  if (fmpq_poly_degree(n1.v) == 0 && fmpq_poly_degree(d1.v) == 0) {
    s.status = PageStatus::kConstantGain;
    return;
  }
  // n1 = nz' / a and d1 = dz' / b with positive a, b: nz = nz' b and dz = dz' a.
  fmpq_poly_get_numerator(s.nz.v, n1.v);
  fmpq_poly_get_numerator(s.dz.v, d1.v);
  fmpz_poly_scalar_mul_fmpz(s.nz.v, s.nz.v, fmpq_poly_denref(d1.v));
  fmpz_poly_scalar_mul_fmpz(s.dz.v, s.dz.v, fmpq_poly_denref(n1.v));
}

}  // namespace

void form_system(TypedSystem& s, const console::ExactNumber* cn, int count_n,
                 const console::ExactNumber* cd, int count_d) {
  const ExactClock::time_point begun = ExactClock::now();
  form_typed_system(s, cn, count_n, cd, count_d);
  s.unit = ExactClock::now() - begun;
}

void add_line(LandmarkPage& page, const Landmark& line) {
  if (page.count < static_cast<int>(page.lines.size())) page.lines[page.count++] = line;
}

Landmark undecided_line(LandmarkKind kind) {
  Landmark line;
  line.kind = kind;
  line.form = LineForm::kNotDecided;
  return line;
}

}  // namespace polepath::exact
