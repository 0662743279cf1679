#include "testing/reference_step.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "testing/reference_roots.h"

namespace polepath::testing {

namespace {

using LD = long double;

// States of a closed loop of order 7 at most, and the step input as one more state.
constexpr int kMaxSize = 9;
using Vec = std::array<LD, kMaxSize>;
using Mat = std::array<Vec, kMaxSize>;

// Terms of a Taylor series over a step h with |M| h <= 1: the first left out is below 1/32!.
constexpr int kTerms = 32;
// Grid points over the horizon at least, and at most (beyond: not stepped).
constexpr long kMinSteps = 4000;
constexpr long kMaxSteps = 3000000;
// The horizon in time constants of the slowest root: past it y is final to far below the
// error allowed.
constexpr LD kHorizon = 60;
// The error allowed in y, relative to the largest |y| (or |y'|); far above the stepping's.
constexpr LD kRelative = 1e-12L;
// The stepping's own error relative to the largest |y|, and more.
constexpr LD kNoise = 1e-15L;

// z' = M z with z = (x, u): the companion form of 1/P(s) driven by the step u = 1, and
// y = C z, y' = C M z.
struct System {
  int q = 0;
  Mat m{};
  Vec c{}, dc{};
  LD norm = 0;  // the largest row sum of |M|
};

Vec times(const System& s, const Mat& a, const Vec& z) {
  Vec out{};
  for (int i = 0; i < s.q; ++i) {
    for (int j = 0; j < s.q; ++j) out[i] += a[i][j] * z[j];
  }
  return out;
}

LD dot(const System& s, const Vec& row, const Vec& z) {
  LD sum = 0;
  for (int j = 0; j < s.q; ++j) sum += row[j] * z[j];
  return sum;
}

// row . M^j z / j! for j < kTerms: the Taylor series of row . z(t0 + d) in d.
struct Series {
  std::array<LD, kTerms> a{};
  LD value(LD d) const {
    LD v = 0;
    for (int j = kTerms - 1; j >= 0; --j) v = v * d + a[j];
    return v;
  }
  LD slope(LD d) const {
    LD v = 0;
    for (int j = kTerms - 1; j >= 1; --j) v = v * d + j * a[j];
    return v;
  }
};

Series series_of(const System& s, const Vec& row, Vec z) {
  Series out;
  for (int j = 0; j < kTerms; ++j) {
    out.a[j] = dot(s, row, z);
    z = times(s, s.m, z);
    for (int i = 0; i < s.q; ++i) z[i] /= j + 1;
  }
  return out;
}

// The zero of a series in [a, b] between values of opposite signs (or zero at b).
LD bisect(const Series& f, LD a, LD b) {
  LD lo = a, hi = b;
  const bool rising = f.value(a) < 0;
  for (int i = 0; i < 200; ++i) {
    const LD mid = (lo + hi) / 2;
    if (mid <= lo || mid >= hi) break;
    ((f.value(mid) < 0) == rising ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// e^(M h) by its Taylor series (|M| h <= 1).
Mat exponential(const System& s, LD h) {
  Mat out{}, term{};
  for (int i = 0; i < s.q; ++i) out[i][i] = term[i][i] = 1;
  for (int j = 1; j < kTerms; ++j) {
    Mat next{};
    for (int i = 0; i < s.q; ++i) {
      for (int k = 0; k < s.q; ++k) {
        for (int l = 0; l < s.q; ++l) next[i][k] += s.m[i][l] * term[l][k];
        next[i][k] *= h / j;
      }
    }
    term = next;
    for (int i = 0; i < s.q; ++i) {
      for (int k = 0; k < s.q; ++k) out[i][k] += term[i][k];
    }
  }
  return out;
}

// The smallest 1, 2 or 5 x 10^k at or past r > 0.
LD round_past(LD r) {
  LD p = std::pow(10.0L, std::floor(std::log10(r)) - 1);
  for (;;) {
    for (const LD m : {1.0L, 2.0L, 5.0L}) {
      if (m * p >= r) return m * p;
    }
    p *= 10;
  }
}

struct Extreme {
  LD t, y, t_error;
};
struct Crossing {
  LD t, t_error;
};

}  // namespace

ReferenceStep reference_step(const std::vector<std::string>& n_texts,
                             const std::vector<std::string>& d_texts, float gain) {
  ReferenceStep out;
  const LD k = gain;
  std::vector<LD> n, p;
  for (const std::string& t : n_texts) n.push_back(std::strtold(t.c_str(), nullptr));
  for (const std::string& t : d_texts) p.push_back(std::strtold(t.c_str(), nullptr));
  if (p.size() < n.size()) p.resize(n.size(), 0);
  bool zero_output = true;
  for (std::size_t i = 0; i < n.size(); ++i) {
    p[i] += k * n[i];
    zero_output = zero_output && k * n[i] == 0;
  }
  if (zero_output) {
    out.status = ReferenceStatus::kZeroOutput;
    return out;
  }
  int m = static_cast<int>(p.size()) - 1;
  while (m > 0 && p[m] == 0) --m;
  int deg_n = static_cast<int>(n.size()) - 1;
  while (deg_n > 0 && n[deg_n] == 0) --deg_n;
  if (m == 0 || deg_n > m || m + 1 > kMaxSize) return out;

  // Stable? And the slowest root's time constant.
  const std::vector<Complex> roots =
      long_double_roots(std::vector<LD>(p.begin(), p.begin() + m + 1));
  if (roots.empty()) return out;
  LD sigma = -INFINITY, size = 1;
  for (const Complex& r : roots) {
    sigma = std::max(sigma, r.real());
    size = std::max(size, std::abs(r));
  }
  // A repeated root comes out to about the square root of the precision.
  if (sigma > 1e-7L * size) {
    out.status = ReferenceStatus::kUnstable;
    return out;
  }
  if (sigma > -1e-7L * size) return out;
  const LD slowest = -sigma;
  const LD horizon = kHorizon / slowest;

  // The loop: y(0+) = c, the rest (K N - c P)/P strictly proper.
  const LD lead = p[m];
  const LD c = deg_n == m ? k * n[m] / lead : 0;
  const LD f = k * n[0] / p[0];
  System s;
  s.q = m + 1;
  for (int i = 0; i + 1 < m; ++i) s.m[i][i + 1] = 1;
  for (int j = 0; j < m; ++j) s.m[m - 1][j] = -p[j] / lead;
  s.m[m - 1][m] = 1;
  for (int j = 0; j < m; ++j) {
    const LD kn = j <= deg_n ? k * n[j] : 0;
    s.c[j] = (kn - c * p[j]) / lead;
  }
  s.c[m] = c;
  for (int j = 0; j < s.q; ++j) {
    for (int i = 0; i < s.q; ++i) s.dc[j] += s.c[i] * s.m[i][j];
  }
  for (int i = 0; i < s.q; ++i) {
    LD row = 0;
    for (int j = 0; j < s.q; ++j) row += std::fabs(s.m[i][j]);
    s.norm = std::max(s.norm, row);
  }
  const LD h = std::min(1 / s.norm, horizon / kMinSteps);
  const long steps = std::lround(std::ceil(horizon / h));
  if (steps > kMaxSteps) return out;
  const Mat step = exponential(s, h);
  Vec z0{};
  z0[m] = 1;

  // The grid, twice: its largest |y| and |y'| first, for the errors allowed, then its events.
  LD y_most = std::max(std::fabs(f), std::fabs(c)), dy_most = 0;
  {
    Vec z = z0;
    for (long i = 0; i <= steps; ++i) {
      y_most = std::max(y_most, std::fabs(dot(s, s.c, z)));
      dy_most = std::max(dy_most, std::fabs(dot(s, s.dc, z)));
      z = times(s, step, z);
    }
  }
  const LD ey = kRelative * y_most, edy = kRelative * std::max(dy_most, y_most / horizon);
  const LD et = 1e-15L * horizon;
  const LD sign = f < 0 ? -1 : 1, band = 0.02L * std::fabs(f);
  const LD levels[2] = {f * 0.1L, f * 0.9L};

  std::vector<Extreme> extremes;
  Crossing rise_at[2] = {{-1, 0}, {-1, 0}};
  bool rise_from_zero[2] = {false, false};
  for (int l = 0; l < 2; ++l) rise_from_zero[l] = f != 0 && sign * (c - levels[l]) >= 0;
  Crossing last_band{0, 0};
  bool band_left = false;
  {
    Vec z = z0;
    LD y = c, dy = dot(s, s.dc, z);
    for (long i = 1; i <= steps; ++i) {
      const Vec next = times(s, step, z);
      const LD y1 = dot(s, s.c, next), dy1 = dot(s, s.dc, next);
      const LD t0 = h * (i - 1);
      // The step in monotone pieces: split at its turning point, where it has one, so that a
      // level crossed twice within the step (about a turning point just past it) is found.
      // The series of y about the step's start, worked out where it is needed.
      Series v;
      bool have_v = false;
      const auto series = [&]() -> const Series& {
        if (!have_v) v = series_of(s, s.c, z);
        have_v = true;
        return v;
      };
      LD ends[3] = {0, h, h};
      int pieces = 1;
      if (dy * dy1 < 0 || (dy1 == 0 && dy != 0)) {
        const Series d = series_of(s, s.dc, z);
        const LD at = bisect(d, 0, h);
        const LD curve = std::fabs(d.slope(at));
        const LD value = series().value(at);
        // A turning point of the tail, where y is final to the stepping's own rounding, is
        // noise: y' has no zero there that the figures could see.
        if (std::fabs(value - f) > kNoise * y_most) {
          extremes.push_back({t0 + at, value, curve > 0 ? edy / curve + et : INFINITY});
        }
        ends[1] = at;
        pieces = 2;
      }
      // The first time in the step that y reaches `level` (sign * (y - level) >= 0), or the
      // last time it crosses it; -1 where it does not.
      const auto crossing = [&](LD level, bool first) -> LD {
        LD found = -1;
        for (int piece = 0; piece < pieces; ++piece) {
          const LD a = piece == 0 ? 0 : ends[piece];
          const LD b = ends[piece + 1];
          const LD ga = piece == 0 ? y - level : series().value(a) - level;
          const LD gb = piece + 1 == pieces ? y1 - level : series().value(b) - level;
          const bool crossed =
              first ? sign * ga < 0 && sign * gb >= 0 : (ga < 0) != (gb < 0) && gb != 0;
          if (!crossed) continue;
          Series g = series();
          g.a[0] -= level;
          found = bisect(g, a, b);
          if (first) return found;
        }
        return found;
      };
      for (int l = 0; l < 2; ++l) {
        if (f == 0 || rise_from_zero[l] || rise_at[l].t >= 0) continue;
        const LD at = crossing(levels[l], true);
        if (at >= 0) rise_at[l] = {t0 + at, ey / std::fabs(series().slope(at)) + et};
      }
      for (const LD edge : {f - band, f + band}) {
        if (f == 0) break;
        const LD at = crossing(edge, false);
        if (at < 0) continue;
        if (t0 + at >= last_band.t) {
          last_band = {t0 + at, ey / std::fabs(series().slope(at)) + et};
        }
        band_left = true;
      }
      z = next;
      y = y1;
      dy = dy1;
    }
    // Settled by the horizon?
    if (f != 0 && std::fabs(y - f) > band - ey) return out;
  }

  out.status = ReferenceStatus::kFigures;
  out.final_value = f;
  out.final_figure = {true, f, std::fabs(f) * 1e-17L};

  // The peak: the largest |y| at 0+ or a turning point, against |final| approached.
  {
    LD most = std::fabs(c);
    for (const Extreme& e : extremes) most = std::max(most, std::fabs(e.y));
    int near = std::fabs(c) >= most - 2 * ey && c != 0 ? 1 : 0;
    const Extreme* first = nullptr;
    for (const Extreme& e : extremes) {
      if (std::fabs(e.y) >= most - 2 * ey) {
        ++near;
        if (first == nullptr) first = &e;
      }
    }
    if (most < std::fabs(f) - ey) {
      out.peak_at_infinity = true;
      out.peak_t = {true, 0, 0};
      out.peak_y = {true, std::fabs(f), std::fabs(f) * 1e-17L};
    } else if (most > std::fabs(f) + ey) {
      out.peak_y = {true, most, ey};
      if (near == 1) {
        out.peak_t = first == nullptr ? ReferenceFigure{true, 0, 0}
                                      : ReferenceFigure{true, first->t, first->t_error};
      }
    } else {
      out.peak_y = {true, most, 2 * ey};
    }
  }

  if (f != 0) {
    // Overshoot and undershoot, in percent of |final|.
    LD over = sign * (c - f), under = -sign * c;
    for (const Extreme& e : extremes) {
      over = std::max(over, sign * (e.y - f));
      under = std::max(under, -sign * e.y);
    }
    const LD percent = 100 / std::fabs(f);
    out.overshoot = {true, std::max(0.0L, over) * percent, ey * percent};
    out.undershoot = {true, std::max(0.0L, under) * percent, ey * percent};

    // The rise: a level touched by a turning point before it is crossed is not decided.
    bool rise_known = true;
    LD at[2];
    for (int l = 0; l < 2; ++l) {
      if (std::fabs(c - levels[l]) <= ey) rise_known = false;
      if (rise_from_zero[l]) {
        at[l] = 0;
        continue;
      }
      if (rise_at[l].t < 0) {
        rise_known = false;
        continue;
      }
      at[l] = rise_at[l].t;
      for (const Extreme& e : extremes) {
        if (e.t < rise_at[l].t && std::fabs(e.y - levels[l]) <= ey) rise_known = false;
      }
    }
    if (rise_known) {
      out.rise = {true, at[1] - at[0],
                  (rise_from_zero[0] ? 0 : rise_at[0].t_error) +
                      (rise_from_zero[1] ? 0 : rise_at[1].t_error)};
    }

    // The settling: the last crossing of the band's edges; a turning point on an edge is not
    // decided.
    bool settle_known = std::fabs(std::fabs(c - f) - band) > ey;
    for (const Extreme& e : extremes) {
      if (std::fabs(std::fabs(e.y - f) - band) <= ey) settle_known = false;
    }
    if (settle_known) {
      out.settle = band_left ? ReferenceFigure{true, last_band.t, last_band.t_error}
                             : ReferenceFigure{true, 0, 0};
    }
  }

  // Tend: the round number at or past 1.5 Settle and 2 PeakT, the slowest root's 5 time
  // constants where both are 0 or the final value is 0.
  if (out.peak_t.known && (f == 0 || out.settle.known)) {
    LD r = 0, e = 0;
    if (f != 0 && 1.5L * out.settle.value > r) {
      r = 1.5L * out.settle.value;
      e = 1.5L * out.settle.error;
    }
    if (2 * out.peak_t.value > r) {
      r = 2 * out.peak_t.value;
      e = 2 * out.peak_t.error;
    }
    if (r == 0 || f == 0) {
      // The roots' long double error: about its square root for a double root.
      const LD slow = 5 / slowest;
      if (slow > r) {
        r = slow;
        e = slow * 1e-8L;
      }
    }
    const LD tend = round_past(r);
    if (round_past(r + e) == tend && round_past(std::max(r - e, r / 2)) == tend) {
      out.tend = {true, tend, 0};
    }
  }

  // Ymin and Ymax over [0, Tend] with the band, widened by a tenth of their difference.
  if (out.tend.known) {
    const LD tend = out.tend.value;
    const long whole = std::lround(std::floor(tend / h));
    Vec z = z0;
    for (long i = 0; i < whole; ++i) z = times(s, step, z);
    const LD y_end = series_of(s, s.c, z).value(tend - h * whole);
    LD lo = std::min({0.0L, c, y_end, f - band}), hi = std::max({0.0L, c, y_end, f + band});
    for (const Extreme& e : extremes) {
      if (e.t + e.t_error >= tend) continue;
      lo = std::min(lo, e.y);
      hi = std::max(hi, e.y);
    }
    // A turning point about Tend may or may not lie in the picture: not decided where it would
    // widen the range.
    bool known = true;
    for (const Extreme& e : extremes) {
      if (std::fabs(e.t - tend) <= e.t_error && (e.y < lo - ey || e.y > hi + ey)) known = false;
    }
    if (known) {
      out.ymin = {true, lo - (hi - lo) / 10, 1.2L * ey};
      out.ymax = {true, hi + (hi - lo) / 10, 1.2L * ey};
    }
  }
  return out;
}

}  // namespace polepath::testing
