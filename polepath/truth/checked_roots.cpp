#include "polepath/truth/checked_roots.h"

#include <array>
#include <cmath>

#include "polepath/truth/double_double.h"
#include "polepath/truth/inclusion_disks.h"

namespace polepath {

namespace {

constexpr double kU = 0x1p-53;  // the unit roundoff of double

// P(z) in complex double-double by Horner's scheme; every step (a product by z and a sum)
// stays within a relative error of 2^-96 of its exact result, so the whole is within
// (2d + 2) 2^-96 sum |c_k| |z|^k of P(z) for the coefficients hi + lo. P'(z) beside it in
// double, for the Newton step.
CentreValue evaluate(const TypedValue* c, int d, Centre z, bool derivative) {
  CentreValue v;
  v.re = {c[d].hi, c[d].lo};
  const SplitDouble x = split_double(z.x), y = split_double(z.y);  // every product's factors
  for (int k = d - 1; k >= 0; --k) {
    if (derivative) {
      const double re = v.dre * z.x - v.dim * z.y + v.re.hi;
      v.dim = v.dre * z.y + v.dim * z.x + v.im.hi;
      v.dre = re;
    }
    const Double2 re = dd_add(dd_times(v.re, x), dd_negate(dd_times(v.im, y)));
    const Double2 im = dd_add(dd_times(v.re, y), dd_times(v.im, x));
    v.re = dd_add(re, {c[k].hi, c[k].lo});
    v.im = im;
  }
  return v;
}

// Newton steps from z (GSL's root, or one polished in double), P in double-double, until a
// step would move z by at most `tolerance` of its size (it is not taken), or after three steps:
// with 2^-50, from double accuracy to within a few ulps of the root.
void refine(const TypedValue* c, int d, double tolerance, Centre& z, CentreValue& value) {
  for (int step = 0; step < 3; ++step) {
    const CentreValue v = evaluate(c, d, z, true);
    value = v;
    const double q = v.dre * v.dre + v.dim * v.dim;
    if (!(q > 0) || !std::isfinite(q)) return;
    const double u = v.re.hi + v.re.lo;
    const double w = v.im.hi + v.im.lo;
    const double dx = (u * v.dre + w * v.dim) / q;
    const double dy = (w * v.dre - u * v.dim) / q;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    if (std::fabs(dx) + std::fabs(dy) <= tolerance * (std::fabs(z.x) + std::fabs(z.y))) return;
    z.x = z.x - dx;
    if (z.y != 0) z.y = z.y - dy;  // a real root stays on the axis
  }
  value = evaluate(c, d, z, false);
}

// Newton's method on P in double from z (on the real axis where z is real), until its step
// is below 2^-50 of |z|, or stops shrinking by half, which is where the rounding of the
// evaluation takes over; z may come from a float estimate or from a root of a nearby gain.
// `step_size` is the size of the last step (infinite where none could be taken).
void polish(const TypedValue* c, int d, Centre& z, double& step_size) {
  double last = HUGE_VAL;
  step_size = HUGE_VAL;
  for (int step = 0; step < 40; ++step) {
    double pr = c[d].hi, pi = 0, dr = 0, di = 0;
    for (int k = d - 1; k >= 0; --k) {
      const double re = dr * z.x - di * z.y + pr;
      di = dr * z.y + di * z.x + pi;
      dr = re;
      const double next = pr * z.x - pi * z.y + c[k].hi;
      pi = pr * z.y + pi * z.x;
      pr = next;
    }
    const double q = dr * dr + di * di;
    if (!(q > 0) || !std::isfinite(q)) break;
    const double dx = (pr * dr + pi * di) / q;
    const double dy = (pi * dr - pr * di) / q;
    if (!std::isfinite(dx) || !std::isfinite(dy)) break;
    z.x = z.x - dx;
    if (z.y != 0) z.y = z.y - dy;
    const double size = std::fabs(dx) + std::fabs(dy);
    step_size = size;
    if (size <= 0x1p-50 * (std::fabs(z.x) + std::fabs(z.y)) || (step > 1 && size > last / 2)) {
      break;
    }
    last = size;
  }
}

class OneByOneMethods final : public CentreMethods {
 public:
  void polish(const TypedValue* c, int d, Centre* z, double* step, int count) const override {
    for (int i = 0; i < count; ++i) polepath::polish(c, d, z[i], step[i]);
  }
  void refine(const TypedValue* c, int d, double tolerance, Centre* z, CentreValue* value,
              int count) const override {
    for (int i = 0; i < count; ++i) polepath::refine(c, d, tolerance, z[i], value[i]);
  }
  void radii(const TypedValue* c, int d, const Centre* z, const CentreValue* value,
             double* radius) const override {
    for (int i = 0; i < d; ++i) radius[i] = disk_radius(c, d, z, i, value[i]);
  }
};

// |x + iy| within 1.5 ulps, as the disks' bounds allow for: by the square root of x^2 + y^2
// where the larger part lies within 2^-500 to 2^500 (its square neither overflows nor
// underflows, and a square of the smaller one that underflows is below 2^-74 ulps of it), which
// costs a fraction of std::hypot, and by std::hypot elsewhere.
double modulus(double x, double y) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  const double larger = ax > ay ? ax : ay;
  if (larger >= 0x1p-500 && larger <= 0x1p500) return std::sqrt(x * x + y * y);
  return std::hypot(x, y);
}

// At least base^d for base >= 1: d products, each within a relative u below its exact value,
// then made larger by what they can have lost.
double power_at_least(double base, int d) {
  double power = 1;
  for (int k = 0; k < d; ++k) power = power * base;
  return power * (1 + 4 * (d + 1) * kU);
}

// The float of the value within r of the double v, when both ends of [v - r, v + r] round to
// the same float.
bool decided(double v, double r, float& out) {
  double s, e;
  two_sum(v, -r, s, e);
  const float low = dd_nearest_float(s, e);
  two_sum(v, r, s, e);
  const float high = dd_nearest_float(s, e);
  if (low != high) return false;
  out = low == 0 ? 0.0f : low;
  return true;
}

// The centres of the disks: the real roots first, then the roots of the pairs above the axis
// (their conjugates follow when the disks are formed).
struct Centres {
  std::array<Centre, kMaxDegree> z{};
  int reals = 0, uppers = 0;
};

// GSL's roots as centres.
bool centres_by_gsl(const PolySolver& solver, const TypedValue* c, int d, Centres& centres) {
  std::array<double, kMaxDegree + 1> a{};
  for (int k = 0; k <= d; ++k) a[k] = c[k].hi;
  std::array<double, 2 * kMaxDegree> found{};
  if (!solver.solve(a.data(), d, found.data())) return false;
  int lowers = 0;
  for (int k = 0; k < d; ++k) {
    const double y = found[2 * k + 1];
    if (y < 0) lowers++;
    if (y == 0) centres.z[centres.reals++] = {found[2 * k], 0};
  }
  for (int k = 0; k < d; ++k) {
    const double y = found[2 * k + 1];
    if (y > 0) centres.z[centres.reals + centres.uppers++] = {found[2 * k], y};
  }
  return centres.uppers == lowers;
}

// The estimates that are not exactly 0 as centres, when there are d of them with their pairs
// complete, each polished in double first: when the polishing has settled and no two centres
// coincide, as where two estimates fall to one root.
bool centres_by_estimates(const TypedValue* c, int d, const RootEstimates& estimates,
                          const CentreMethods& methods, Centres& centres) {
  int count = 0, lowers = 0;
  for (int i = 0; i < estimates.count; ++i) {
    if (estimates.re[i] == 0 && estimates.im[i] == 0) continue;
    count++;
    if (estimates.im[i] < 0) lowers++;
    if (estimates.im[i] == 0) centres.z[centres.reals++] = {estimates.re[i], 0};
  }
  if (count != d) return false;
  for (int i = 0; i < estimates.count; ++i) {
    if (estimates.im[i] > 0) {
      centres.z[centres.reals + centres.uppers++] = {estimates.re[i], estimates.im[i]};
    }
  }
  if (centres.uppers != lowers) return false;
  const int count_polished = centres.reals + centres.uppers;
  std::array<double, kMaxDegree> step;
  methods.polish(c, d, centres.z.data(), step.data(), count_polished);
  for (int k = 0; k < count_polished; ++k) {
    const Centre z = centres.z[k];
    if (!(step[k] <= 0x1p-20 * (std::fabs(z.x) + std::fabs(z.y)))) return false;
  }
  for (int k = 0; k < count_polished; ++k) {
    for (int l = k + 1; l < count_polished; ++l) {
      const Centre a = centres.z[k], b = centres.z[l];
      const double size = std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y);
      if (!(std::fabs(a.x - b.x) + std::fabs(a.y - b.y) > 0x1p-30 * size)) return false;
    }
  }
  return true;
}

// The roots the centres lead to, refined to within `tolerance` and proven.
bool proven_within(const TypedValue* c, int d, const CentreMethods& methods, Centres& centres,
                   RoundedRoots& roots, double tolerance) {
  std::array<Centre, kMaxDegree>& z = centres.z;
  const int reals = centres.reals, uppers = centres.uppers;
  std::array<CentreValue, kMaxDegree> value;
  methods.refine(c, d, tolerance, z.data(), value.data(), reals + uppers);
  for (int k = 0; k < uppers; ++k) z[reals + uppers + k] = {z[reals + k].x, -z[reals + k].y};
  for (int k = reals; k < reals + uppers; ++k) {
    if (!(z[k].y > 0)) return false;
  }

  for (int k = 0; k < uppers; ++k) value[reals + uppers + k] = value[reals + k];
  std::array<double, kMaxDegree> radius;
  methods.radii(c, d, z.data(), value.data(), radius.data());
  for (int i = 0; i < d; ++i) {
    if (!std::isfinite(radius[i])) return false;
  }
  // Disks apart: each holds exactly one root. A disk on the real axis then holds a real root
  // (its conjugate lies in the same disk); one that does not meet the axis, a non-real one.
  const bool apart = inclusion_disks_apart(d, [&](int i, int j) {
    const double dx = z[i].x - z[j].x, dy = z[i].y - z[j].y;
    const double reach = (radius[i] + radius[j]) * (1 + 4 * kU);
    // The distance is at least the larger part, which mostly decides without the modulus.
    if (std::fmax(std::fabs(dx), std::fabs(dy)) * (1 - 4 * kU) > reach) return true;
    return modulus(dx, dy) * (1 - 4 * kU) > reach;
  });
  if (!apart) return false;
  for (int k = reals; k < reals + uppers; ++k) {
    if (!(z[k].y > radius[k] * (1 + 4 * kU))) return false;
  }

  RoundedRoots r = roots;
  for (int k = 0; k < reals; ++k) {
    if (!decided(z[k].x, radius[k], r.real[r.reals++])) return false;
  }
  for (int k = reals; k < reals + uppers; ++k) {
    if (!decided(z[k].x, radius[k], r.pair_re[r.pairs])) return false;
    if (!decided(z[k].y, radius[k], r.pair_im[r.pairs])) return false;
    r.pairs++;
  }
  roots = r;
  return true;
}

// The roots the centres lead to, proven. A centre within 2^-40 of its size of its root is near
// enough for the floats of the root to be decided but in rare cases, and needs no Newton step
// in double-double (where GSL's roots and polished estimates mostly are); only where that does
// not prove the roots are they refined to a few ulps.
bool proven(const TypedValue* c, int d, const CentreMethods& methods, Centres& centres,
            RoundedRoots& roots) {
  return proven_within(c, d, methods, centres, roots, 0x1p-40) ||
         proven_within(c, d, methods, centres, roots, 0x1p-50);
}

}  // namespace

double disk_radius(const TypedValue* c, int d, const Centre* z, int i, const CentreValue& v) {
  constexpr double kInfinite = HUGE_VAL;
  const Centre p = z[i];
  const double size = modulus(p.x, p.y) * (1 + 4 * kU);
  double magnitude = 0;  // sum |c_k| |z|^k
  double missing = 0;    // sum error_k |z|^k
  for (int k = d; k >= 0; --k) {
    magnitude = magnitude * size + std::fabs(c[k].hi) * (1 + 4 * kU);
    missing = missing * size + c[k].error;
  }
  const double growth = 1 + 64 * d * kU;  // the roundings of these sums, generously
  const double evaluation = (2 * d + 2) * 0x1p-96 * magnitude * growth;
  const double underflow = size > 1 ? 0x1p-990 * power_at_least(size, d) : 0x1p-990;
  const double value =
      modulus(v.re.hi, v.im.hi) * (1 + 4 * kU) + evaluation + missing * growth + underflow;

  double lead = (std::fabs(c[d].hi) - std::fabs(c[d].lo) - c[d].error) * (1 - 4 * kU);
  double pr = 1, pi = 0;
  for (int j = 0; j < d; ++j) {
    if (j == i) continue;
    const double ex = p.x - z[j].x;
    const double ey = p.y - z[j].y;
    const double re = pr * ex - pi * ey;
    pi = pr * ey + pi * ex;
    pr = re;
  }
  const double product = modulus(pr, pi);
  if (!(lead > 0) || !std::isfinite(product) || !(product > 0x1p-900)) return kInfinite;
  const double below = lead * product * (1 - 16 * (d + 1) * kU);
  const double radius = d * value / below * (1 + 4 * kU);
  return std::isfinite(radius) ? radius : kInfinite;
}

const CentreMethods& one_by_one_methods() {
  static const OneByOneMethods methods;
  return methods;
}

bool checked_roots(const PolySolver& solver, const TypedValue* c, int d, RoundedRoots& roots,
                   std::span<const RootEstimates> estimates, const CentreMethods& methods) {
  if (d < 1 || d > kMaxDegree || c[d].hi == 0 || c[0].hi == 0) return false;
  for (int k = 0; k <= d; ++k) {
    if (!std::isfinite(c[k].hi)) return false;
  }
  for (const RootEstimates& estimate : estimates) {
    Centres by_estimates;
    if (centres_by_estimates(c, d, estimate, methods, by_estimates) &&
        proven(c, d, methods, by_estimates, roots)) {
      return true;
    }
  }
  Centres by_gsl;
  return centres_by_gsl(solver, c, d, by_gsl) && proven(c, d, methods, by_gsl, roots);
}

}  // namespace polepath
