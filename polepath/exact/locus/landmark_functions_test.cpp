#include <dlfcn.h>
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "polepath/exact/exact_functions.h"
#include "polepath/landmarks/landmark_lines.h"
#include "testing/routh_counts.h"

namespace polepath {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::vector<std::string>;

// Typed numbers, and "#DIGITS EXPONENT" for an exact number beyond the float range, which the
// console would refuse but the module takes.
std::vector<console::ExactNumber> typed(const Texts& texts) {
  std::vector<console::ExactNumber> out;
  for (const std::string& t : texts) {
    if (t[0] != '#') {
      out.push_back(console::parse_typed_number(t).exact);
      continue;
    }
    const size_t blank = t.find(' ');
    out.push_back({false, t.substr(1, blank - 1), std::stoll(t.substr(blank + 1))});
  }
  return out;
}

ExactClock::time_point far_away() {
  return ExactClock::now() + std::chrono::minutes(10);
}

landmarks::LandmarkPage page_for(const Texts& n, const Texts& d,
                                 ExactClock::time_point deadline = far_away()) {
  const auto cn = typed(n), cd = typed(d);
  landmarks::LandmarkPage page;
  exact_functions().landmarks.landmark_page(cn.data(), static_cast<int>(cn.size()), cd.data(),
                                            static_cast<int>(cd.size()), deadline, page);
  return page;
}

// The page's lines after the line of its gains (kept where there is no locus).
Lines lines_of(const landmarks::LandmarkPage& page) {
  std::array<landmarks::LineText, landmarks::kMaxPageLines> lines;
  const int count = landmarks::landmark_page_lines(page, lines);
  Lines out;
  for (int i = 0; i < count; ++i) {
    if (i > 0 || lines[i].view() != landmarks::kGainsLine) out.emplace_back(lines[i].view());
  }
  return out;
}

Lines damping_lines(const Texts& n, const Texts& d, const std::string& zeta) {
  const auto cn = typed(n), cd = typed(d), z = typed({zeta});
  landmarks::DampingPage page;
  exact_functions().landmarks.damping_points(cn.data(), static_cast<int>(cn.size()), cd.data(),
                                             static_cast<int>(cd.size()), z[0], far_away(), page);
  std::array<landmarks::LineText, landmarks::kMaxDampingLines> lines;
  const int count = landmarks::damping_page_lines(page, lines);
  Lines out;
  for (int i = 0; i < count; ++i) out.emplace_back(lines[i].view());
  return out;
}

// The FLINT that the loaded module uses, found among the loaded objects by its name.
void* loaded_flint() {
  std::string path;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        const std::string name = info->dlpi_name;
        if (name.find("/libflint.so") == std::string::npos) return 0;
        *static_cast<std::string*>(found) = name;
        return 1;
      },
      &path);
  return path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

// FLINT's last resort (flint_abort, where it cannot go on) is the module's ExactAborted,
// thrown through FLINT's frames to the caller, not abort().
TEST(ExactModule, FlintsAbortIsAnException) {
  exact_functions();
  void* flint = loaded_flint();
  ASSERT_NE(flint, nullptr);
  const auto flint_abort = reinterpret_cast<void (*)()>(dlsym(flint, "flint_abort"));
  ASSERT_NE(flint_abort, nullptr);
  EXPECT_THROW(flint_abort(), ExactAborted);
  // From inside a computation: 0/1 divided by 0/1 (an fmpq is its numerator and denominator,
  // small ones held in place), which FLINT refuses with its abort.
  const auto fmpq_div =
      reinterpret_cast<void (*)(long*, const long*, const long*)>(dlsym(flint, "fmpq_div"));
  ASSERT_NE(fmpq_div, nullptr);
  long quotient[2] = {0, 1}, top[2] = {0, 1}, bottom[2] = {0, 1};
  EXPECT_THROW(fmpq_div(quotient, top, bottom), ExactAborted);
  dlclose(flint);
}

// G(s) from the constant terms up, and its whole page.
struct PageCase {
  const char* name;
  Texts n, d;
  Lines page;
};

TEST(LandmarkPage, ClosedFormsToEveryShownDigit) {
  const PageCase cases[] = {
      {"the typical road 1/(s(s+1)(s+2))",
       {"1"},
       {"0", "2", "3", "1"},
       {" Pole      X = -2.000E+00  Y =  0.000E+00", " Pole      X = -1.000E+00  Y =  0.000E+00",
        " Pole      X =  0.000E+00  Y =  0.000E+00", " Centroid  X = -1.000E+00  Q = 3",
        " Asymptote A =   60.000", " Asymptote A =  180.000", " Asymptote A =  300.000",
        " Breakaway X = -1.577E+00  Y =  0.000E+00  K = -3.849E-01",
        " Breakaway X = -4.226E-01  Y =  0.000E+00  K =  3.849E-01",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00",
        " Stable    K from  0.000E+00 to  6.000E+00"}},
      {"a double pole 1/s^2",
       {"1"},
       {"0", "0", "1"},
       {" Pole      X =  0.000E+00  Y =  0.000E+00", " Pole      X =  0.000E+00  Y =  0.000E+00",
        " Centroid  X =  0.000E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  along the axis  K from  0.000E+00 to +inf", " Stable    none"}},
      {"(s + 2)/(s^2 + 2s + 2): departures and break-in points",
       {"2", "1"},
       {"2", "2", "1"},
       {" Pole      X = -1.000E+00  Y = -1.000E+00", " Pole      X = -1.000E+00  Y =  1.000E+00",
        " Zero      X = -2.000E+00  Y =  0.000E+00", " Centroid  X =  0.000E+00  Q = 1",
        " Asymptote A =  180.000",
        // -2 - sqrt 2 at 2 + 2 sqrt 2, and -2 + sqrt 2 at 2 - 2 sqrt 2.
        " Breakaway X = -3.414E+00  Y =  0.000E+00  K =  4.828E+00",
        " Breakaway X = -5.858E-01  Y =  0.000E+00  K = -8.284E-01",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -1.000E+00",
        " Departure X = -1.000E+00  Y = -1.000E+00  A = -135.000",
        " Departure X = -1.000E+00  Y =  1.000E+00  A =  135.000",
        " Stable    K from -1.000E+00 to +inf"}},
      {"1/(s^2 + 1): the axis itself",
       {"1"},
       {"1", "0", "1"},
       {" Pole      X =  0.000E+00  Y = -1.000E+00", " Pole      X =  0.000E+00  Y =  1.000E+00",
        " Centroid  X =  0.000E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X =  0.000E+00  Y =  0.000E+00  K = -1.000E+00",
        " Crossing  along the axis  K from -1.000E+00 to +inf",
        " Departure X =  0.000E+00  Y = -1.000E+00  A =  -90.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =   90.000", " Stable    none"}},
      {"an improper (s + 1)(s + 2)/(s + 3): the degree drops at K = 0",
       {"2", "3", "1"},
       {"3", "1"},
       {" Pole      X = -3.000E+00  Y =  0.000E+00", " Zero      X = -2.000E+00  Y =  0.000E+00",
        " Zero      X = -1.000E+00  Y =  0.000E+00", " Centroid  X =  0.000E+00  Q = 1",
        " Asymptote A =  180.000", " Breakaway X = -4.414E+00  Y =  0.000E+00  K =  1.716E-01",
        " Breakaway X = -1.586E+00  Y =  0.000E+00  K =  5.828E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -1.500E+00",
        " Stable    K from -inf to -1.500E+00", " Stable    K from  0.000E+00 to +inf"}},
      {"leading coefficients of opposite signs, -1/(s(s+1)(s+2))",
       {"-1"},
       {"0", "2", "3", "1"},
       {" Pole      X = -2.000E+00  Y =  0.000E+00", " Pole      X = -1.000E+00  Y =  0.000E+00",
        " Pole      X =  0.000E+00  Y =  0.000E+00", " Centroid  X = -1.000E+00  Q = 3",
        " Asymptote A =    0.000", " Asymptote A =  120.000", " Asymptote A =  240.000",
        " Breakaway X = -1.577E+00  Y =  0.000E+00  K =  3.849E-01",
        " Breakaway X = -4.226E-01  Y =  0.000E+00  K = -3.849E-01",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  1.414E+00  K = -6.000E+00",
        " Stable    K from -6.000E+00 to  0.000E+00"}},
      {"a common factor: (s + 1)/((s + 1)(s + 2)(s + 3))",
       {"1", "1"},
       {"6", "11", "6", "1"},
       {" Pole      X = -3.000E+00  Y =  0.000E+00", " Pole      X = -2.000E+00  Y =  0.000E+00",
        " Pole      X = -1.000E+00  Y =  0.000E+00", " Zero      X = -1.000E+00  Y =  0.000E+00",
        " Fixed     X = -1.000E+00  Y =  0.000E+00", " Centroid  X = -2.500E+00  Q = 2",
        " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -2.500E+00  Y =  0.000E+00  K =  2.500E-01",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -6.000E+00",
        " Stable    K from -6.000E+00 to +inf"}},
      {"a common factor in the right half-plane: nothing is stable",
       {"-1", "1"},
       {"-2", "1", "1"},
       {" Pole      X = -2.000E+00  Y =  0.000E+00", " Pole      X =  1.000E+00  Y =  0.000E+00",
        " Zero      X =  1.000E+00  Y =  0.000E+00", " Fixed     X =  1.000E+00  Y =  0.000E+00",
        " Centroid  X = -2.000E+00  Q = 1", " Asymptote A =  180.000",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -2.000E+00", " Stable    none"}},
      {"a complex breakaway pair, 1/(s(s + 4)(s^2 + 4s + 20))",
       {"1"},
       {"0", "80", "36", "8", "1"},
       {" Pole      X = -4.000E+00  Y =  0.000E+00", " Pole      X = -2.000E+00  Y = -4.000E+00",
        " Pole      X = -2.000E+00  Y =  4.000E+00", " Pole      X =  0.000E+00  Y =  0.000E+00",
        " Centroid  X = -2.000E+00  Q = 4", " Asymptote A =   45.000", " Asymptote A =  135.000",
        " Asymptote A =  225.000", " Asymptote A =  315.000",
        " Breakaway X = -2.000E+00  Y = -2.449E+00  K =  1.000E+02",
        " Breakaway X = -2.000E+00  Y =  0.000E+00  K =  6.400E+01",
        " Breakaway X = -2.000E+00  Y =  2.449E+00  K =  1.000E+02",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  3.162E+00  K =  2.600E+02",
        " Departure X = -2.000E+00  Y = -4.000E+00  A =   90.000",
        " Departure X = -2.000E+00  Y =  4.000E+00  A =  -90.000",
        " Stable    K from  0.000E+00 to  2.600E+02"}},
      {"a double complex pole, 1/(s^2 + 2s + 2)^2: angles of exactly 0 and 180",
       {"1"},
       {"4", "8", "8", "4", "1"},
       {" Pole      X = -1.000E+00  Y = -1.000E+00", " Pole      X = -1.000E+00  Y = -1.000E+00",
        " Pole      X = -1.000E+00  Y =  1.000E+00", " Pole      X = -1.000E+00  Y =  1.000E+00",
        " Centroid  X = -1.000E+00  Q = 4", " Asymptote A =   45.000", " Asymptote A =  135.000",
        " Asymptote A =  225.000", " Asymptote A =  315.000",
        " Breakaway X = -1.000E+00  Y = -1.000E+00  K =  0.000E+00",
        " Breakaway X = -1.000E+00  Y =  0.000E+00  K = -1.000E+00",
        " Breakaway X = -1.000E+00  Y =  1.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -4.000E+00",
        " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  8.000E+00",
        " Departure X = -1.000E+00  Y = -1.000E+00  A =    0.000",
        " Departure X = -1.000E+00  Y = -1.000E+00  A =  180.000",
        " Departure X = -1.000E+00  Y =  1.000E+00  A =    0.000",
        " Departure X = -1.000E+00  Y =  1.000E+00  A =  180.000",
        " Stable    K from -4.000E+00 to  8.000E+00"}},
      {"a complex zero pair: arrivals, (s^2 + 1)/(s(s + 1)(s + 2)(s + 3))",
       {"1", "0", "1"},
       {"0", "6", "11", "6", "1"},
       {" Pole      X = -3.000E+00  Y =  0.000E+00", " Pole      X = -2.000E+00  Y =  0.000E+00",
        " Pole      X = -1.000E+00  Y =  0.000E+00", " Pole      X =  0.000E+00  Y =  0.000E+00",
        " Zero      X =  0.000E+00  Y = -1.000E+00", " Zero      X =  0.000E+00  Y =  1.000E+00",
        " Centroid  X = -3.000E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        // The pair 0.635 +- 1.473j of D'N - DN' has no real gain: no breakaway point.
        " Breakaway X = -2.545E+00  Y =  0.000E+00  K =  1.304E-01",
        " Breakaway X = -1.398E+00  Y =  0.000E+00  K = -1.816E-01",
        " Breakaway X = -3.277E-01  Y =  0.000E+00  K =  8.891E-01",
        // No crossing at j, a zero of N, though D(jw)/N(jw) is real there too.
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Arrival   X =  0.000E+00  Y = -1.000E+00  A =   90.000",
        " Arrival   X =  0.000E+00  Y =  1.000E+00  A =  -90.000",
        " Stable    K from  0.000E+00 to +inf"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(lines_of(page_for(c.n, c.d)), c.page) << c.name;
}

// Integer polynomials in ascending powers, for the cases built from their factors.
using Integers = std::vector<long long>;

Integers times(const Integers& a, const Integers& b) {
  Integers r(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}

Integers power(const Integers& a, int k) {
  Integers r{1};
  for (int i = 0; i < k; ++i) r = times(r, a);
  return r;
}

Texts texts_of(const Integers& a) {
  Texts t;
  for (long long c : a) t.push_back(std::to_string(c));
  return t;
}

// The page's Departure and Arrival lines, in order.
Lines angle_lines(const landmarks::LandmarkPage& page) {
  Lines out;
  for (const std::string& line : lines_of(page)) {
    if (line.starts_with(" Departure") || line.starts_with(" Arrival")) out.push_back(line);
  }
  return out;
}

// A pole or zero that N and D share, D (or N) having it more often: the reduced G keeps it
// with the difference m of the multiplicities, and the branches leave (reach) it at the angles
// (arg u + 360 l) / m, u = -Q(p) / ((p - conj p)^m E(p)) where the reduced G's polynomial
// with the root is (s - p)^m (s - conj p)^m E(s) and Q is the other one. Here p = -1 + 2j (of
// s^2 + 2s + 5, a in N and b in D) beside the real root -2 (c in N, d in D), with s + 1 in N
// and s(s + 3) in D; each angle from the closed form in long double, to every shown digit.
TEST(LandmarkPage, AnglesAtPartlyCancelledRootsByTheClosedForm) {
  using C = std::complex<long double>;
  const Integers pair{5, 2, 1}, real{2, 1};
  const C p(-1, 2);
  const auto value = [](const std::vector<std::pair<C, int>>& roots, C s) {
    C v = 1;
    for (const auto& [r, k] : roots)
      for (int i = 0; i < k; ++i) v *= s - r;
    return v;
  };
  const std::pair<int, int> reals[] = {{0, 0}, {1, 2}, {2, 1}, {3, 1}, {1, 3}, {2, 2}};
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      for (const auto& [c, d] : reals) {
        SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                     std::to_string(d));
        const Integers n = times(times({1, 1}, power(pair, a)), power(real, c));
        const Integers dd = times(times({0, 3, 1}, power(pair, b)), power(real, d));
        const int m = a > b ? a - b : b - a;
        const int rc = c - std::min(c, d), rd = d - std::min(c, d);
        // The reduced polynomials' other roots: E beside p, Q the other polynomial.
        const std::vector<std::pair<C, int>> zeros_e{{C(-1), 1}, {C(-2), rc}};
        const std::vector<std::pair<C, int>> poles_e{{C(0), 1}, {C(-3), 1}, {C(-2), rd}};
        Lines expected;
        if (m > 0) {
          const bool departure = b > a;
          const auto& e = departure ? poles_e : zeros_e;
          auto q = departure ? zeros_e : poles_e;
          const C u = -value(q, p) / (std::pow(p - std::conj(p), m) * value(e, p));
          std::vector<long double> angles;
          for (int l = 0; l < m; ++l) {
            long double angle = (std::arg(u) * 180 / std::numbers::pi_v<long double> + 360 * l) / m;
            if (angle > 180) angle -= 360;
            angles.push_back(angle);
          }
          const std::string keyword =
              departure ? " Departure X = -1.000E+00  Y = " : " Arrival   X = -1.000E+00  Y = ";
          for (const char* y : {"-2.000E+00", " 2.000E+00"}) {
            std::vector<long double> shown = angles;
            if (y[0] == '-') {
              for (long double& x : shown) x = -x;
            }
            std::sort(shown.begin(), shown.end());
            for (long double x : shown) {
              char text[16];
              std::snprintf(text, sizeof text, "%8.3Lf", x);
              expected.push_back(keyword + y + "  A = " + text);
            }
          }
        }
        const landmarks::LandmarkPage page = page_for(texts_of(n), texts_of(dd));
        EXPECT_EQ(angle_lines(page), expected);
        const Lines lines = lines_of(page);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.starts_with(" Fixed"); }),
                  2 * std::min(a, b) + std::min(c, d));
      }
    }
  }
}

// The two G(s) of a partly cancelled complex pair: (s^2 + 2s + 5)/((s^2 + 2s + 5)^2 (s + 3))
// keeps the pole -1 +- 2j once, (s^2 + 2s + 5)^2 (s + 1)/((s^2 + 2s + 5) s^2 (s + 4)(s + 6))
// the zero.
TEST(LandmarkPage, AnglesAtThePartOfAPairThatDoesNotCancel) {
  EXPECT_EQ(angle_lines(page_for({"5", "2", "1"}, {"75", "85", "62", "26", "7", "1"})),
            (Lines{" Departure X = -1.000E+00  Y = -2.000E+00  A =  -45.000",
                   " Departure X = -1.000E+00  Y =  2.000E+00  A =   45.000"}));
  EXPECT_EQ(angle_lines(page_for({"25", "45", "34", "18", "5", "1"},
                                 {"0", "0", "120", "98", "49", "12", "1"})),
            (Lines{" Arrival   X = -1.000E+00  Y = -2.000E+00  A =   71.378",
                   " Arrival   X = -1.000E+00  Y =  2.000E+00  A =  -71.378"}));
}

// Where u is real the angles are rational: s/((s^2 + 1)(s^2 + 0.999)) leaves j at 0 and
// j sqrt(0.999) at 180 degrees, the values of -N/D' there being 1/2 and -1/2, told apart by
// the polynomial of those values (whose resultants at t = 0, where t D' + N loses its degree,
// take the missing powers of the leading coefficient).
TEST(LandmarkPage, RealDirectionsAtNearbyAxisPoles) {
  EXPECT_EQ(angle_lines(page_for({"0", "1"}, {"0.999", "0", "1.999", "0", "1"})),
            (Lines{" Departure X =  0.000E+00  Y = -1.000E+00  A =    0.000",
                   " Departure X =  0.000E+00  Y = -9.995E-01  A =  180.000",
                   " Departure X =  0.000E+00  Y =  9.995E-01  A =  180.000",
                   " Departure X =  0.000E+00  Y =  1.000E+00  A =    0.000"}));
}

// Where every point of the axis is on the locus (an even G), the gains at which its points
// w >= 0 are roots: K = -D(jw)/N(jw) over w, reached at w = 0, unbounded at the axis zeros of
// N, with their limits as w grows; one line a piece.
TEST(LandmarkPage, GainsAlongTheAxis) {
  const struct {
    const char* name;
    Texts n, d;
    Lines along;
  } cases[] = {
      {"1/(s^8 + 1): -(w^8 + 1), at most -1 at w = 0",
       {"1"},
       {"1", "0", "0", "0", "0", "0", "0", "0", "1"},
       {" Crossing  along the axis  K from -inf to -1.000E+00"}},
      {"1/(s^2 + 1): w^2 - 1",
       {"1"},
       {"1", "0", "1"},
       {" Crossing  along the axis  K from -1.000E+00 to +inf"}},
      {"(s^2 + 1)/(s^4 + 1): (w^4 + 1)/(w^2 - 1), least 2 + 2 sqrt 2 above w = 1",
       {"1", "0", "1"},
       {"1", "0", "0", "0", "1"},
       {" Crossing  along the axis  K from -inf to -1.000E+00",
        " Crossing  along the axis  K from  4.828E+00 to +inf"}},
      {"(s^2 + 4)/(s^2 + 1): (w^2 - 1)/(4 - w^2), towards -1 as w grows",
       {"4", "0", "1"},
       {"1", "0", "1"},
       {" Crossing  along the axis  K from -inf to -1.000E+00",
        " Crossing  along the axis  K from -2.500E-01 to +inf"}},
      {"(1 - s^2)/(1 + 2 s^2): (2 w^2 - 1)/(1 + w^2), from -1 towards 2",
       {"1", "0", "-1"},
       {"1", "0", "2"},
       {" Crossing  along the axis  K from -1.000E+00 to  2.000E+00"}},
      {"s^2/(s^2 + 1): (1 - w^2)/w^2 from +inf at w = 0 towards -1",
       {"0", "0", "1"},
       {"1", "0", "1"},
       {" Crossing  along the axis  K from -1.000E+00 to +inf"}},
      {"(s^2 + 1)/((s^2 + 1)(s^2 + 4)): the fixed pair cancels, w^2 - 4",
       {"1", "0", "1"},
       {"4", "0", "5", "0", "1"},
       {" Crossing  along the axis  K from -4.000E+00 to +inf"}},
  };
  for (const auto& c : cases) {
    Lines along;
    for (const std::string& line : lines_of(page_for(c.n, c.d))) {
      if (line.starts_with(" Crossing")) along.push_back(line);
    }
    EXPECT_EQ(along, c.along) << c.name;
  }
}

TEST(LandmarkPage, TypedDecimalsAndMidpointsExactly) {
  const PageCase cases[] = {
      // (s + 0.3)^2: a double pole and a breakaway at K = 0 exactly; the floats of 0.6 and
      // 0.09 would split it into two roots with a small K between them.
      {"a double pole at -0.3",
       {"1"},
       {"0.09", "0.6", "1"},
       {" Pole      X = -3.000E-01  Y =  0.000E+00", " Pole      X = -3.000E-01  Y =  0.000E+00",
        " Centroid  X = -3.000E-01  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -3.000E-01  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -9.000E-02",
        " Stable    K from -9.000E-02 to +inf"}},
      // 1.2355 rounds up; its float, 1.23549997..., would round down.
      {"a pole at -1.2355",
       {"1"},
       {"1.2355", "1"},
       {" Pole      X = -1.236E+00  Y =  0.000E+00", " Centroid  X = -1.236E+00  Q = 1",
        " Asymptote A =  180.000", " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -1.236E+00",
        " Stable    K from -1.236E+00 to +inf"}},
      // Values exactly halfway between two shown ones round away from zero: a breakaway gain
      // of 1.2345 (s^2 + 2s - 0.2345), a crossing gain of 1.2345 (s^3 + s^2 + 1.2345 s), the
      // imaginary part 1.2345 of (s + 1)^2 + 1.2345^2 and the real part -1.2345 of
      // (s + 1.2345)^2 + 1.
      {"a breakaway gain halfway",
       {"1"},
       {"-0.2345", "2", "1"},
       {" Pole      X = -2.111E+00  Y =  0.000E+00", " Pole      X =  1.111E-01  Y =  0.000E+00",
        " Centroid  X = -1.000E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -1.000E+00  Y =  0.000E+00  K =  1.235E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  2.345E-01",
        " Stable    K from  2.345E-01 to +inf"}},
      {"a crossing gain halfway",
       {"1"},
       {"0", "1.2345", "1", "1"},
       {" Pole      X = -5.000E-01  Y = -9.922E-01", " Pole      X = -5.000E-01  Y =  9.922E-01",
        " Pole      X =  0.000E+00  Y =  0.000E+00", " Centroid  X = -3.333E-01  Q = 3",
        " Asymptote A =   60.000", " Asymptote A =  180.000", " Asymptote A =  300.000",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Crossing  X =  0.000E+00  Y =  1.111E+00  K =  1.235E+00",
        " Departure X = -5.000E-01  Y = -9.922E-01  A =   26.744",
        " Departure X = -5.000E-01  Y =  9.922E-01  A =  -26.744",
        " Stable    K from  0.000E+00 to  1.235E+00"}},
      {"an imaginary part halfway",
       {"1"},
       {"2.52399025", "2", "1"},
       {" Pole      X = -1.000E+00  Y = -1.235E+00", " Pole      X = -1.000E+00  Y =  1.235E+00",
        " Centroid  X = -1.000E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -1.000E+00  Y =  0.000E+00  K = -1.524E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -2.524E+00",
        " Departure X = -1.000E+00  Y = -1.235E+00  A =  -90.000",
        " Departure X = -1.000E+00  Y =  1.235E+00  A =   90.000",
        " Stable    K from -2.524E+00 to +inf"}},
      {"a real part halfway",
       {"1"},
       {"2.52399025", "2.469", "1"},
       {" Pole      X = -1.235E+00  Y = -1.000E+00", " Pole      X = -1.235E+00  Y =  1.000E+00",
        " Centroid  X = -1.235E+00  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -1.235E+00  Y =  0.000E+00  K = -1.000E+00",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -2.524E+00",
        " Departure X = -1.235E+00  Y = -1.000E+00  A =  -90.000",
        " Departure X = -1.235E+00  Y =  1.000E+00  A =   90.000",
        " Stable    K from -2.524E+00 to +inf"}},
      // Poles at -1E-300 and -1E+300: (s + 1E-300)(s + 1E+300) typed exactly, though beyond the
      // float range; the breakaway point halfway, at K = (1E+300 - 1E-300)^2 / 4.
      {"poles 600 orders of magnitude apart",
       {"1"},
       {"1", "#1" + std::string(599, '0') + "1 -300", "1"},
       {" Pole      X = -1.000E+300  Y =  0.000E+00", " Pole      X = -1.000E-300  Y =  0.000E+00",
        " Centroid  X = -5.000E+299  Q = 2", " Asymptote A =   90.000", " Asymptote A =  270.000",
        " Breakaway X = -5.000E+299  Y =  0.000E+00  K =  2.500E+599",
        " Crossing  X =  0.000E+00  Y =  0.000E+00  K = -1.000E+00",
        " Stable    K from -1.000E+00 to +inf"}},
      {"leading zeros typed are no degree",
       {"1", "0", "0"},
       {"0", "1", "0"},
       {" Pole      X =  0.000E+00  Y =  0.000E+00", " Centroid  X =  0.000E+00  Q = 1",
        " Asymptote A =  180.000", " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00",
        " Stable    K from  0.000E+00 to +inf"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(lines_of(page_for(c.n, c.d)), c.page) << c.name;
}

// Angles of exactly 0, 180 and 90 degrees at poles and zeros on the jw-axis: a direction
// -N(p)/D'(p) that is real (0 or 180) is proven so exactly, by the polynomial of its values
// at all roots of the factor, whatever the factor's leading coefficient and degrees.
TEST(LandmarkPage, ExactAnglesOfSymmetricSystems) {
  const PageCase cases[] = {
      {"1/(4s^3 + 3s): 180 - 90 - 90",
       {"1"},
       {"0", "3", "0", "4"},
       {" Departure X =  0.000E+00  Y = -8.660E-01  A =    0.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =    0.000"}},
      {"-1/(4s^3 + 3s): 180 exactly",
       {"-1"},
       {"0", "3", "0", "4"},
       {" Departure X =  0.000E+00  Y = -8.660E-01  A =  180.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =  180.000"}},
      {"1/(s(s^2 + 1))",
       {"1"},
       {"0", "1", "0", "1"},
       {" Departure X =  0.000E+00  Y = -1.000E+00  A =    0.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =    0.000"}},
      {"1/((s^2 + 1)(s^2 + 4)): 90 exactly, from a direction that is not real",
       {"1"},
       {"4", "0", "5", "0", "1"},
       {" Departure X =  0.000E+00  Y = -2.000E+00  A =   90.000",
        " Departure X =  0.000E+00  Y = -1.000E+00  A =  -90.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =   90.000",
        " Departure X =  0.000E+00  Y =  2.000E+00  A =  -90.000"}},
      {"(s^2 + 4)/(s(s^2 + 1)): departures and arrivals",
       {"4", "0", "1"},
       {"0", "1", "0", "1"},
       {" Departure X =  0.000E+00  Y = -1.000E+00  A =    0.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =    0.000",
        " Arrival   X =  0.000E+00  Y = -2.000E+00  A =    0.000",
        " Arrival   X =  0.000E+00  Y =  2.000E+00  A =    0.000"}},
      {"(4s^2 + 3)/(s(s^2 + 1))",
       {"3", "0", "4"},
       {"0", "1", "0", "1"},
       {" Departure X =  0.000E+00  Y = -1.000E+00  A =  180.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =  180.000",
        " Arrival   X =  0.000E+00  Y = -8.660E-01  A =  180.000",
        " Arrival   X =  0.000E+00  Y =  8.660E-01  A =  180.000"}},
      // The poles +-j share their factor of D with the fixed root 0.
      {"s^2/(s(s^2 + 1)): a fixed root in the factor of the poles",
       {"0", "0", "1"},
       {"0", "1", "0", "1"},
       {" Departure X =  0.000E+00  Y = -1.000E+00  A =  180.000",
        " Departure X =  0.000E+00  Y =  1.000E+00  A =  180.000"}},
      {"4s^3 + 3s: arrivals",
       {"0", "3", "0", "4"},
       {"1"},
       {" Arrival   X =  0.000E+00  Y = -8.660E-01  A =    0.000",
        " Arrival   X =  0.000E+00  Y =  8.660E-01  A =    0.000"}},
      {"1/(4s^2 + 3)^2: a double pole, 0 and 180",
       {"1"},
       {"9", "0", "24", "0", "16"},
       {" Departure X =  0.000E+00  Y = -8.660E-01  A =    0.000",
        " Departure X =  0.000E+00  Y = -8.660E-01  A =  180.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =    0.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =  180.000"}},
      {"1/(4s^2 + 3)^3: a triple pole, (-90 + 360 l)/3",
       {"1"},
       {"27", "0", "108", "0", "144", "0", "64"},
       {" Departure X =  0.000E+00  Y = -8.660E-01  A =  -90.000",
        " Departure X =  0.000E+00  Y = -8.660E-01  A =   30.000",
        " Departure X =  0.000E+00  Y = -8.660E-01  A =  150.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A = -150.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =  -30.000",
        " Departure X =  0.000E+00  Y =  8.660E-01  A =   90.000"}},
  };
  for (const PageCase& c : cases) {
    EXPECT_EQ(angle_lines(page_for(c.n, c.d)), c.page) << c.name;
  }
}

// Without a locus the page still says the roots D + K N has for every K and its stable gains,
// all K but the one at which D + K N is identically zero.
TEST(LandmarkPage, NoLocus) {
  const PageCase cases[] = {
      {"N zero: D's roots for every K",
       {"0", "0"},
       {"1", "1"},
       {" No locus: N(s) is zero", " Fixed     X = -1.000E+00  Y =  0.000E+00",
        " Stable    K from -inf to +inf"}},
      {"D zero: K N, zero at K = 0",
       {"1"},
       {"0"},
       {" No locus: D(s) is zero", " Stable    K from -inf to  0.000E+00",
        " Stable    K from  0.000E+00 to +inf"}},
      {"(s + 1)/(2s + 2): (2 + K)(s + 1)",
       {"1", "1"},
       {"2", "2"},
       {" No locus: G(s) is a constant", " Fixed     X = -1.000E+00  Y =  0.000E+00",
        " Stable    K from -inf to -2.000E+00", " Stable    K from -2.000E+00 to +inf"}},
      {"(s - 1)^2/(3(s - 1)^2): a fixed root on the right",
       {"1", "-2", "1"},
       {"3", "-6", "3"},
       {" No locus: G(s) is a constant", " Fixed     X =  1.000E+00  Y =  0.000E+00",
        " Fixed     X =  1.000E+00  Y =  0.000E+00", " Stable    none"}},
      {"3/2: no roots at all, but for K = -2/3",
       {"3"},
       {"2"},
       {" No locus: G(s) is a constant", " Stable    K from -inf to -6.667E-01",
        " Stable    K from -6.667E-01 to +inf"}},
      {"N and D zero: identically zero", {"0"}, {"0"}, {" No locus: N(s) is zero"}},
  };
  for (const PageCase& c : cases) EXPECT_EQ(lines_of(page_for(c.n, c.d)), c.page) << c.name;
}

struct DampingCase {
  const char* name;
  Texts n, d;
  const char* zeta;
  Lines page;
};

TEST(LandmarkPage, DampingPoints) {
  const DampingCase cases[] = {
      // zeta 0.5 at -1/3 + j/sqrt 3, K = 28/27.
      {"the typical road",
       {"1"},
       {"0", "2", "3", "1"},
       "0.5",
       {" Damping   X = -3.333E-01  Y =  5.774E-01  K =  1.037E+00  W =  6.667E-01"}},
      {"ascending K, negative ones too",
       {"1"},
       {"4", "8", "8", "4", "1"},
       "0.5",
       {" Damping   X = -1.000E+00  Y =  1.732E+00  K = -4.000E+00  W =  2.000E+00",
        " Damping   X = -6.180E-01  Y =  1.070E+00  K =  6.687E-01  W =  1.236E+00"}},
      {"zeta 0 is the crossings",
       {"1"},
       {"0", "2", "3", "1"},
       "0",
       {" Damping   X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00  W =  1.414E+00"}},
      // 0.6: sigma = 0.8 is rational; s = -0.6 w + 0.8 j w.
      {"a rational sigma",
       {"1"},
       {"0", "2", "3", "1"},
       "0.6",
       {" Damping   X = -4.549E+00  Y =  6.066E+00  K = -3.506E+02  W =  7.582E+00",
        " Damping   X = -3.597E-01  Y =  4.796E-01  K =  8.196E-01  W =  5.995E-01"}},
      {"none", {"1"}, {"1", "1"}, "0.5", {" Damping   none"}},
      {"along the ray at zeta 0", {"1"}, {"1", "0", "1"}, "0", {" Damping   along the ray"}},
      // At 120 degrees, (wc)^3 = w^3: 1/s^3 is real on the whole ray.
      {"along the ray of 0.5", {"1"}, {"0", "0", "0", "1"}, "0.5", {" Damping   along the ray"}},
      {"no locus", {"0"}, {"0", "1"}, "0.5", {" No locus: N(s) is zero"}},
  };
  for (const DampingCase& c : cases) {
    EXPECT_EQ(damping_lines(c.n, c.d, c.zeta), c.page) << c.name;
  }
}

// Whether stabcheck's exact Routh counts put every root of D + K N (whole coefficients, K
// rational) in the left half-plane.
bool routh_stable(const Texts& n, const Texts& d, const mpq_class& K) {
  std::vector<mpq_class> c(std::max(n.size(), d.size()));
  for (size_t i = 0; i < d.size(); ++i) c[i] += mpq_class(d[i]);
  for (size_t i = 0; i < n.size(); ++i) c[i] += K * mpq_class(n[i]);
  return testing_support::routh_counts_all_left(c);
}

TEST(LandmarkPage, StableGainsAgreeWithTheExactRouthCounts) {
  const mpq_class step(1, 1000);
  const struct {
    Texts n, d;
    // The stable intervals, each end a gain, or none (nullptr) for an open end.
    std::vector<std::pair<const char*, const char*>> stable;
  } cases[] = {
      {{"1"}, {"0", "2", "3", "1"}, {{"0", "6"}}},
      {{"-1"}, {"0", "2", "3", "1"}, {{"-6", "0"}}},
      {{"2", "1"}, {"2", "2", "1"}, {{"-1", nullptr}}},
      {{"2", "3", "1"}, {"3", "1"}, {{nullptr, "-3/2"}, {"0", nullptr}}},
      {{"1", "1"}, {"6", "11", "6", "1"}, {{"-6", nullptr}}},
      {{"1"}, {"0", "80", "36", "8", "1"}, {{"0", "260"}}},
      {{"1"}, {"4", "8", "8", "4", "1"}, {{"-4", "8"}}},
  };
  for (const auto& c : cases) {
    const Lines page = lines_of(page_for(c.n, c.d));
    for (const auto& [low, high] : c.stable) {
      const bool bounded_below = low != nullptr, bounded_above = high != nullptr;
      const mpq_class a = bounded_below ? mpq_class(low) : mpq_class(0);
      const mpq_class b = bounded_above ? mpq_class(high) : mpq_class(0);
      const mpq_class inside = bounded_below && bounded_above ? mpq_class((a + b) / 2)
                               : bounded_below                ? mpq_class(a + 1)
                                                              : mpq_class(b - 1);
      EXPECT_TRUE(routh_stable(c.n, c.d, inside)) << c.d.size() << " " << inside;
      if (bounded_below) {
        EXPECT_TRUE(routh_stable(c.n, c.d, a + step));
        EXPECT_FALSE(routh_stable(c.n, c.d, a - step));
      }
      if (bounded_above) {
        EXPECT_TRUE(routh_stable(c.n, c.d, b - step));
        EXPECT_FALSE(routh_stable(c.n, c.d, b + step));
      }
    }
    int stable_lines = 0;
    for (const std::string& line : page) stable_lines += line.rfind(" Stable    K from", 0) == 0;
    EXPECT_EQ(stable_lines, static_cast<int>(c.stable.size()));
  }
}

TEST(LandmarkPage, WhatIsNotDecidedByTheDeadlineSaysSo) {
  const landmarks::LandmarkPage page =
      page_for({"1"}, {"0", "80", "36", "8", "1"}, ExactClock::now());
  const Lines lines = lines_of(page);
  ASSERT_FALSE(lines.empty());
  int undecided = 0;
  for (const std::string& line : lines) {
    undecided += line.size() > 11 && line.substr(11) == "not decided";
  }
  EXPECT_GT(undecided, 0);
  // What needs no decision is there all the same.
  EXPECT_NE(std::find(lines.begin(), lines.end(), " Centroid  X = -2.000E+00  Q = 4"), lines.end());
}

}  // namespace
}  // namespace polepath
