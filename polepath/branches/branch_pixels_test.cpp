#include "polepath/branches/branch_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "testing/allocation_counter.h"
#include "testing/plot_mappings.h"
#include "testing/reference_roots.h"
#include "testing/test_polynomials.h"

namespace polepath::branches {
namespace {

using polepath::testing::product_of_roots;
using polepath::testing::viewer_mapping;
using polepath::testing::zoomed_mapping;
using LongComplex = std::complex<long double>;

// G(s) in exact doubles (from the constant term up) and a gain range.
struct System {
  std::vector<double> n, d;
  double k1, k2;
};

std::vector<TypedBall> balls(const std::vector<double>& c) {
  std::vector<TypedBall> b;
  for (double v : c) b.push_back({v, 0, 0});
  return b;
}

LongComplex value(const std::vector<double>& c, LongComplex s) {
  LongComplex v = 0;
  for (int k = static_cast<int>(c.size()) - 1; k >= 0; --k)
    v = v * s + static_cast<long double>(c[k]);
  return v;
}

// The roots of D + K N in long double.
std::vector<LongComplex> roots_at(const System& g, long double K) {
  std::vector<long double> c(std::max(g.n.size(), g.d.size()), 0.0L);
  for (size_t i = 0; i < g.d.size(); ++i) c[i] += g.d[i];
  for (size_t i = 0; i < g.n.size(); ++i) c[i] += K * g.n[i];
  while (c.size() > 1 && c.back() == 0) c.pop_back();
  std::vector<LongComplex> r = polepath::testing::long_double_roots(c);
  EXPECT_EQ(r.size() + 1, c.size()) << "reference roots at K = " << static_cast<double>(K);
  return r;
}

// Points of the true locus, dense enough that neighbours along a branch stand within a quarter
// of a pixel: the plot's resolution four times over.
class Reference {
 public:
  explicit Reference(const PlotMapping& m)
      : m_(m),
        columns_(480.0L / (m.x_max - m.x_min) * m.x_scale),
        rows_(360.0L / (m.y_max - m.y_min) * m.y_scale) {}

  // The points of a curve s(t), t from t0 to t1, where `keep` holds.
  void curve(const std::function<LongComplex(long double)>& s, long double t0, long double t1,
             const std::function<bool(LongComplex)>& keep) {
    constexpr int kPieces = 2000;
    for (int i = 0; i < kPieces; ++i) {
      const long double a = t0 + (t1 - t0) * i / kPieces, b = t0 + (t1 - t0) * (i + 1) / kPieces;
      refine(s, a, b, s(a), s(b), keep, 0);
    }
  }

  // The roots of D + K N for K from k1 to k2, the gains halved until every root moves by less
  // than a quarter of a pixel from one gain to the next.
  void roots(const System& g) {
    const auto at = [&](long double K) { return roots_at(g, K); };
    gains(at, g.k1, g.k2, at(g.k1), at(g.k2), 0);
  }

  void add(LongComplex s) { points_.push_back(s); }
  const std::vector<LongComplex>& points() const { return points_; }

 private:
  long double pixels(LongComplex a, LongComplex b) const {
    return std::hypot((a.real() - b.real()) * columns_, (a.imag() - b.imag()) * rows_);
  }
  // Whether the box of a and b meets the frame grown by its size on every side.
  bool near_frame(LongComplex a, LongComplex b) const {
    const long double w = m_.x_max - m_.x_min, h = m_.y_max - m_.y_min;
    return std::max(a.real(), b.real()) > m_.x_min - w &&
           std::min(a.real(), b.real()) < m_.x_max + w &&
           std::max(a.imag(), b.imag()) > m_.y_min - h &&
           std::min(a.imag(), b.imag()) < m_.y_max + h;
  }
  bool near_frame(LongComplex s) const { return near_frame(s, s); }
  void refine(const std::function<LongComplex(long double)>& s, long double a, long double b,
              LongComplex sa, LongComplex sb, const std::function<bool(LongComplex)>& keep,
              int depth) {
    if (keep(sa)) add(sa);
    if (depth > 60 || pixels(sa, sb) < 0.25L || !near_frame(sa, sb)) {
      if (keep(sb)) add(sb);
      return;
    }
    const long double mid = (a + b) / 2;
    const LongComplex sm = s(mid);
    refine(s, a, mid, sa, sm, keep, depth + 1);
    refine(s, mid, b, sm, sb, keep, depth + 1);
  }
  template <typename At>
  void gains(const At& at, long double ka, long double kb, const std::vector<LongComplex>& ra,
             const std::vector<LongComplex>& rb, int depth) {
    for (const LongComplex& s : ra) add(s);
    for (const LongComplex& s : rb) add(s);
    long double worst = 0;
    for (const LongComplex& s : ra) {
      if (!near_frame(s)) continue;
      long double nearest = 1e30L;
      for (const LongComplex& t : rb) nearest = std::min(nearest, pixels(s, t));
      worst = std::max(worst, nearest);
    }
    for (const LongComplex& s : rb) {
      if (!near_frame(s)) continue;
      long double nearest = 1e30L;
      for (const LongComplex& t : ra) nearest = std::min(nearest, pixels(s, t));
      worst = std::max(worst, nearest);
    }
    if (worst < 0.25L || depth > 48) return;
    const long double km = (ka + kb) / 2;
    const std::vector<LongComplex> rm = at(km);
    gains(at, ka, km, ra, rm, depth + 1);
    gains(at, km, kb, rm, rb, depth + 1);
  }

  PlotMapping m_;
  long double columns_, rows_;
  std::vector<LongComplex> points_;
};

// The branches drawn against the reference: every pixel that holds a reference point (not on
// its square's edge) is set, and every set pixel has a reference point in its square or in one
// of the eight squares around it.
void expect_branches(const System& g, const PlotMapping& m, const Reference& reference,
                     const std::string& name) {
  const std::vector<TypedBall> n = balls(g.n), d = balls(g.d);
  static BranchPixels branches;
  static PixelBitmap drawn;
  branches.draw({n, d, {g.k1, 0}, {g.k2, 0}}, m, drawn);
  PixelSquares sq;
  find_squares(m, sq);
  static PixelBitmap reached;
  reached.clear();
  int missed = 0, inside = 0;
  for (const LongComplex& s : reference.points()) {
    const float x = static_cast<float>(s.real()), y = static_cast<float>(s.imag());
    const float c = column_of(m, x), r = row_of(m, y);
    if (!(c >= m.left && c <= m.right && r >= m.top && r <= m.bottom)) continue;
    const int ci = static_cast<int>(c), ri = static_cast<int>(r);
    reached.set(ci, ri);
    const SquareSide& sx = sq.column(ci);
    const SquareSide& sy = sq.row(ri);
    const long double mx = (sx.hi - sx.lo) * 1e-3L, my = (sy.hi - sy.lo) * 1e-3L;
    if (s.real() - sx.lo < mx || sx.hi - s.real() < mx || s.imag() - sy.lo < my ||
        sy.hi - s.imag() < my)
      continue;
    ++inside;
    if (!drawn.test(ci, ri) && missed++ < 5) {
      ADD_FAILURE() << name << ": the locus passes through pixel (" << ci << ", " << ri << ") at "
                    << static_cast<double>(s.real()) << " " << static_cast<double>(s.imag())
                    << ", not set";
    }
  }
  EXPECT_GT(inside, 100) << name;
  int stray = 0, set = 0;
  for (int r = m.top; r <= m.bottom; ++r) {
    for (int c = m.left; c <= m.right; ++c) {
      if (!drawn.test(c, r)) continue;
      ++set;
      // Neighbours in squares: where a zoom is narrower than the floats' spacing, the next
      // square that any float reaches.
      const auto neighbours = [&](int i, int lo, int hi, auto empty) {
        std::array<int, 3> n{i, i, i};
        for (int j = i - 1; j >= lo; --j) {
          if (!empty(j)) {
            n[1] = j;
            break;
          }
        }
        for (int j = i + 1; j <= hi; ++j) {
          if (!empty(j)) {
            n[2] = j;
            break;
          }
        }
        return n;
      };
      bool near = false;
      for (const int rr : neighbours(r, m.top, m.bottom, [&](int j) { return sq.row(j).empty; })) {
        for (const int cc :
             neighbours(c, m.left, m.right, [&](int j) { return sq.column(j).empty; })) {
          near = near || reached.test(cc, rr);
        }
      }
      if (!near && stray++ < 5) {
        ADD_FAILURE() << name << ": pixel (" << c << ", " << r << ") set, more than a pixel "
                      << "from the locus";
      }
    }
  }
  EXPECT_EQ(missed, 0) << name;
  EXPECT_EQ(stray, 0) << name << " (" << set << " set)";
}

// Where -D(x)/N(x) lies in the range on the real axis, as points of the reference.
void real_axis(Reference& ref, const System& g, const PlotMapping& m) {
  const long double lo = std::min(g.k1, g.k2), hi = std::max(g.k1, g.k2);
  ref.curve([](long double t) { return LongComplex(t, 0); }, m.x_min - 1, m.x_max + 1,
            [&](LongComplex s) {
              const LongComplex n = value(g.n, s), d = value(g.d, s);
              if (n.real() == 0) return d.real() == 0;
              const long double k = -d.real() / n.real();
              return k >= lo && k <= hi;
            });
}

// A curve of the complex branches, kept where its gain -D(s)/N(s) lies in the range.
void branch(Reference& ref, const System& g, const std::function<LongComplex(long double)>& s,
            long double t0, long double t1) {
  const long double lo = std::min(g.k1, g.k2), hi = std::max(g.k1, g.k2);
  ref.curve(s, t0, t1, [&](LongComplex p) {
    const long double k = (-value(g.d, p) / value(g.n, p)).real();
    return k >= lo && k <= hi;
  });
}

const System kTypicalRoad{{1}, {0, 2, 3, 1}, 0, 10};

// The hyperbola 3x^2 + 6x + 2 = y^2, both arms, upper and lower.
void hyperbola(Reference& ref, const System& g) {
  for (const int side : {1, -1}) {
    branch(
        ref, g,
        [=](long double t) {
          return LongComplex(-1 + side * std::cosh(t) / std::sqrt(3.0L), std::sinh(t));
        },
        -4, 4);
  }
}

// A circle about c of radius r.
void circle(Reference& ref, const System& g, long double c, long double r) {
  branch(
      ref, g, [=](long double t) { return LongComplex(c + r * std::cos(t), r * std::sin(t)); }, 0,
      2 * 3.14159265358979323846L);
}

struct ClosedForm {
  const char* name;
  System g;
  std::function<void(Reference&, const System&)> complex_branches;
  float x_min, x_max, y_min, y_max;
  float zoom_x, zoom_y;  // the centre of the zoomed windows
};

TEST(BranchPixels, LociKnownInClosedForm) {
  const ClosedForm cases[] = {
      // The typical road: the right arm from the breakaway point -0.4226 to the roots at
      // K = 10, 0.15445 +- 1.73156j, the real stretches from 0 to -0.4226, from -1 to it and
      // from -2 to -3.30891.
      {"typical road", kTypicalRoad, hyperbola, -3.31f, 0.16f, -1.74f, 1.74f, -0.4226f, 0},
      // K(s + 3)/(s(s + 2)): the circle about -3 of radius 3^0.5.
      {"pole pair and zero",
       {{3, 1}, {0, 2, 1}, 0, 8},
       [](Reference& r, const System& g) { circle(r, g, -3, std::sqrt(3.0L)); },
       -6,
       0,
       -1.8f,
       1.8f,
       -1.268f,
       0},
      // 1/s^2: the imaginary axis.
      {"double pole",
       {{1}, {0, 0, 1}, 0, 4},
       [](Reference& r, const System& g) {
         branch(
             r, g, [](long double t) { return LongComplex(0, t); }, -3, 3);
       },
       -1,
       1,
       -2,
       2,
       0,
       1},
      // K(s + 2)/(s^2 + 2s + 2): the circle about -2 of radius 2^0.5 from the poles -1 +- j.
      {"complex pair's departure",
       {{2, 1}, {2, 2, 1}, 0, 10},
       [](Reference& r, const System& g) { circle(r, g, -2, std::sqrt(2.0L)); },
       -9.8f,
       0,
       -1.5f,
       1.5f,
       -1,
       1},
      // Seven fixed roots: (s + 1)...(s + 7)/((s + 0.5)(s + 1)...(s + 7)), the real axis from
      // -0.5 to -100.5 and nothing else; D and N vanish together at -1 to -7, where the pixels
      // above and below the axis are still told from the locus.
      {"seven fixed roots",
       {product_of_roots({1, 2, 3, 4, 5, 6, 7}), product_of_roots({0.5, 1, 2, 3, 4, 5, 6, 7}), 0,
        100},
       [](Reference&, const System&) {},
       -8,
       0,
       -1,
       1,
       -3,
       0},
      // Negative gains: the complementary locus, on the hyperbola's left arm.
      {"negative gains",
       {{1}, {0, 2, 3, 1}, -10, 0},
       hyperbola,
       -3.2f,
       1.4f,
       -1.5f,
       1.5f,
       -1.577f,
       0},
  };
  for (const ClosedForm& c : cases) {
    for (int steps : {0, 2, 12, 20}) {
      const PlotMapping m = steps == 0 ? viewer_mapping(c.x_min, c.x_max, c.y_min, c.y_max)
                                       : zoomed_mapping(c.x_min, c.x_max, c.y_min, c.y_max, steps,
                                                        c.zoom_x, c.zoom_y);
      Reference ref(m);
      real_axis(ref, c.g, m);
      c.complex_branches(ref, c.g);
      expect_branches(c.g, m, ref, std::string(c.name) + " zoom " + std::to_string(steps));
    }
  }
}

System from_workload(const polepath::testing::Workload& w) {
  return {{w.cn.begin(), w.cn.end()}, {w.cd.begin(), w.cd.end()}, w.initial, w.final};
}

// The window of the sweep's points, as the plot's first frame takes it: the roots of 101 gains
// of the range and the origin.
std::array<float, 4> sweep_window(const System& g) {
  std::array<float, 4> w{0, 0, 0, 0};
  for (int i = 0; i <= 100; ++i) {
    const long double K = g.k1 + (g.k2 - g.k1) * i / 100.0L;
    for (const LongComplex& r : roots_at(g, K)) {
      w[0] = std::min(w[0], static_cast<float>(r.real()));
      w[1] = std::max(w[1], static_cast<float>(r.real()));
      w[2] = std::min(w[2], static_cast<float>(r.imag()));
      w[3] = std::max(w[3], static_cast<float>(r.imag()));
    }
  }
  return w;
}

TEST(BranchPixels, AgreeWithTracedRootsUnderZoom) {
  struct Case {
    const char* name;
    System g;
    float zoom_x, zoom_y;  // where two zoom steps go
  };
  const Case cases[] = {
      {"W1", from_workload(polepath::testing::w1()), -0.4226f, 0},
      {"W2", from_workload(polepath::testing::w2()), -3.1f, 1.0f},
      {"W3", from_workload(polepath::testing::w3()), -2.0f, 0},
      // A fixed root at -1, a point of the locus for every gain, beside the branches of
      // 1/((s + 2)(s + 3)).
      {"fixed root", {{1, 1}, {6, 11, 6, 1}, 0, 20}, -2.4f, 0.5f},
      // A zero pair near the imaginary axis and a pole at 0 of multiplicity two.
      {"zeros near the axis", {{4.01, 0.2, 1}, {0, 0, 3, 1}, 0, 30}, -0.1f, 2},
  };
  for (const Case& c : cases) {
    const std::array<float, 4> w = sweep_window(c.g);
    for (int steps : {0, 2}) {
      const PlotMapping m = steps == 0
                                ? viewer_mapping(w[0], w[1], w[2], w[3])
                                : zoomed_mapping(w[0], w[1], w[2], w[3], steps, c.zoom_x, c.zoom_y);
      Reference ref(m);
      ref.roots(c.g);
      expect_branches(c.g, m, ref, std::string(c.name) + " zoom " + std::to_string(steps));
    }
  }
}

TEST(BranchPixels, ClustersOfPolesAreStarsOfRays) {
  // 1/(s + 1)^14 expanded, K from 0 to 1E-06: the roots -1 + K^(1/14) e^(j(2k + 1)pi/14), a
  // star of fourteen rays of length 1E-06^(1/14) = 0.373 about -1, which in doubles the
  // expanded coefficients cancel all over a disk of radius about 0.17 (a blob of 5,600 pixels
  // in the first window); re-centred in double-double they are told apart down to about 0.013
  // from -1, within a pixel of the rays in the first window (zoomed in, the disk that
  // double-double cannot tell is set whole). And 1/(s^2 + 2s + 2)^7, seven poles at each of
  // -1 +- j, re-centred off the real axis: s^2 + 2s + 2 = q for the seventh roots q of -K,
  // s = -1 +- (q - 1)^(1/2). Traced from these closed forms, as no evaluation in long double of
  // the expanded polynomials can tell the rays apart near the clusters.
  constexpr long double kPi = 3.14159265358979323846L;
  const System fourteen{{1}, product_of_roots(std::vector<double>(14, 1.0)), 0, 1e-6};
  std::vector<double> pair_power = {1};
  for (int i = 0; i < 7; ++i) {
    std::vector<double> next(pair_power.size() + 2, 0);
    for (size_t k = 0; k < pair_power.size(); ++k) {
      next[k] += 2 * pair_power[k];
      next[k + 1] += 2 * pair_power[k];
      next[k + 2] += pair_power[k];
    }
    pair_power = next;
  }
  const System seven_pairs{{1}, pair_power, 0, 1e-6};
  struct Cluster {
    const char* name;
    System g;
    int order;  // of the power of s + 1 or of s^2 + 2s + 2
    std::function<LongComplex(LongComplex q, int side)> root;
  };
  const Cluster clusters[] = {
      {"fourteen poles", fourteen, 14, [](LongComplex q, int) { return LongComplex(-1, 0) + q; }},
      {"seven pairs", seven_pairs, 7,
       [](LongComplex q, int side) {
         return LongComplex(-1, 0) + static_cast<long double>(side) * std::sqrt(q - 1.0L);
       }},
  };
  for (const Cluster& c : clusters) {
    const std::array<float, 4> w = sweep_window(c.g);
    const PlotMapping m = viewer_mapping(w[0], w[1], w[2], w[3]);
    Reference ref(m);
    const long double reach = std::pow(static_cast<long double>(c.g.k2), 1.0L / c.order);
    for (int k = 0; k < c.order; ++k) {
      const LongComplex ray = std::polar(1.0L, (2 * k + 1) * kPi / c.order);
      for (const int side : {1, -1}) {
        ref.curve([&](long double t) { return c.root(t * ray, side); }, 0, reach,
                  [](LongComplex) { return true; });
      }
    }
    expect_branches(c.g, m, ref, c.name);
  }
}

// Every pixel set in `inner` is set in `outer`.
bool holds(const PixelBitmap& outer, const PixelBitmap& inner) {
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x) {
      if (inner.test(x, y) && !outer.test(x, y)) return false;
    }
  }
  return true;
}

bool same(const PixelBitmap& a, const PixelBitmap& b) {
  return holds(a, b) && holds(b, a);
}

TEST(BranchPixels, WhatTheBudgetLeavesUndecidedIsSet) {
  const std::vector<TypedBall> n = balls(kTypicalRoad.n), d = balls(kTypicalRoad.d);
  const LocusRange locus{n, d, {0, 0}, {10, 0}};
  const PlotMapping m = viewer_mapping(-3.31f, 0.16f, -1.74f, 1.74f);
  static PixelBitmap full, cut;
  BranchPixels{}.draw(locus, m, full);
  for (const long budget : {0L, 100L, 1000L}) {
    BranchPixels branches(budget);
    branches.draw(locus, m, cut);
    EXPECT_TRUE(holds(cut, full)) << budget;
    EXPECT_FALSE(same(cut, full)) << budget;
    EXPECT_LE(branches.work(), budget + 64) << budget;
  }
  // With no budget at all every pixel of the area is set, and none outside it.
  BranchPixels(0).draw(locus, m, cut);
  for (int y = 0; y < kPlaneHeight; ++y) {
    for (int x = 0; x < kPlaneWidth; ++x) {
      EXPECT_EQ(cut.test(x, y), x >= m.left && x <= m.right && y >= m.top && y <= m.bottom);
    }
  }
}

TEST(BranchPixels, ADrawingAllocatesNothingAndIsTheSameEveryTime) {
  const System w3 = from_workload(polepath::testing::w3());
  const std::vector<TypedBall> n = balls(w3.n), d = balls(w3.d);
  const LocusRange locus{n, d, {w3.k1, 0}, {w3.k2, 0}};
  const std::array<float, 4> w = sweep_window(w3);
  const PlotMapping m = viewer_mapping(w[0], w[1], w[2], w[3]);
  static BranchPixels branches;
  static PixelBitmap first, again;
  branches.draw(locus, m, first);
  const long before = ::allocation_count();
  branches.draw(locus, m, again);
  EXPECT_EQ(::allocation_count() - before, 0);
  EXPECT_TRUE(same(first, again));
}

TEST(BranchPixels, TypedCoefficientsCountWithTheirWidths) {
  // s^2 + 1 with its constant term known only within 1e-3: the locus of K/(s^2 + c) from 0 to 0
  // is the roots of s^2 + c for every c in the ball, a stretch of the imaginary axis about j
  // that is several pixels high at this zoom. Every pixel of it is set.
  const std::vector<TypedBall> n = {{1, 0, 0}}, d = {{1, 0, 1e-3}, {0, 0, 0}, {1, 0, 0}};
  const PlotMapping m = viewer_mapping(-0.01f, 0.01f, 0.99f, 1.01f);
  static PixelBitmap drawn;
  BranchPixels{}.draw({n, d, {0, 0}, {0, 0}}, m, drawn);
  PixelSquares sq;
  find_squares(m, sq);
  const int c = static_cast<int>(column_of(m, 0));
  int set = 0;
  for (int r = m.top; r <= m.bottom; ++r) {
    // The roots j(1 +- 1e-3)^0.5, from about 0.9995 to 1.0005.
    const bool inside = sq.row(r).lo > 0.99951 && sq.row(r).hi < 1.00049;
    if (inside) {
      EXPECT_TRUE(drawn.test(c, r)) << r;
    }
    set += drawn.test(c, r);
  }
  EXPECT_GT(set, 3);
}

}  // namespace
}  // namespace polepath::branches
