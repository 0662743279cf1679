#include "polepath/truth/typed_sum.h"

#include <array>
#include <cmath>
#include <limits>

namespace polepath {

namespace {

// A short expansion: nonoverlapping doubles in increasing magnitude, zeros dropped, whose sum
// is exact.
struct Expansion {
  std::array<double, 8> part{};
  int size = 0;

  // Adds v exactly (Shewchuk's grow-expansion).
  void add(double v) {
    int kept = 0;
    for (int i = 0; i < size; ++i) {
      double e;
      two_sum(v, part[i], v, e);
      if (e != 0) part[kept++] = e;
    }
    if (v != 0) part[kept++] = v;
    size = kept;
  }

  // The sum in double, from the smallest part up.
  double approximate() const {
    double s = 0;
    for (int i = 0; i < size; ++i) s = s + part[i];
    return s;
  }

  // A bound on how far approximate() can be from the sum: the rounding of at most seven
  // additions, each within 2^-53 of the sum of the magnitudes.
  double approximation_error() const {
    double magnitude = 0;
    for (int i = 0; i < size; ++i) magnitude = magnitude + std::fabs(part[i]);
    return magnitude * 0x1p-50;
  }
};

}  // namespace

bool typed_sum(const TypedValue& d, const TypedValue& n, float K, TypedValue& out) {
  if (n.zero || K == 0) {
    out = d;
    return true;
  }
  const double k = K;
  double p0, e0, p1 = 0, e1 = 0;
  two_product(k, n.hi, p0, e0);
  if (n.lo != 0) two_product(k, n.lo, p1, e1);
  if (!std::isfinite(p0) || !std::isfinite(e0)) return false;

  // Both exact doubles and their sum one rounding: the common case, decided by the addition.
  if (d.error == 0 && n.error == 0 && d.lo == 0 && n.lo == 0 && e0 == 0) {
    double s, e;
    two_sum(d.hi, p0, s, e);
    out = {s, e, 0, s == 0};  // a sum of doubles that rounds to 0 is 0
    return true;
  }

  // The sum of the six doubles exactly, then the double nearest to it, unless the error bound
  // reaches a rounding boundary.
  Expansion sum;
  for (double v : {d.lo, e1, p1, e0, d.hi, p0}) sum.add(v);
  double error = d.error + std::fabs(k) * n.error;
  if (error != 0) error = error * (1 + 0x1p-50) + 0x1p-1074;
  const double a = sum.approximate();
  if (a == 0) {
    if (sum.size != 0 || error != 0) return false;
    out = {0, 0, 0, true};
    return true;
  }
  if (std::fabs(a) < 0x1p-1000 || !std::isfinite(a)) return false;
  Expansion rest = sum;
  rest.add(-a);
  const double r = rest.approximate();
  const double bound = error + rest.approximation_error();
  const double half_up = (std::nextafter(a, std::numeric_limits<double>::infinity()) - a) / 2;
  const double half_down = (a - std::nextafter(a, -std::numeric_limits<double>::infinity())) / 2;
  if (!(r + bound < half_up && r - bound > -half_down)) return false;
  out = {a, r, bound, false};
  return true;
}

}  // namespace polepath
