#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "polepath/exact/exact_functions.h"
#include "polepath/step/step_lines.h"

namespace polepath {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::vector<std::string>;

std::vector<console::ExactNumber> typed(const Texts& texts) {
  std::vector<console::ExactNumber> out;
  for (const std::string& t : texts) out.push_back(console::parse_typed_number(t).exact);
  return out;
}

ExactClock::time_point far_away() {
  return ExactClock::now() + std::chrono::minutes(10);
}

step::StepPage page_for(const Texts& n, const Texts& d, float gain, int samples = 0,
                        ExactClock::time_point deadline = far_away()) {
  const auto cn = typed(n), cd = typed(d);
  step::StepPage page;
  exact_functions().step.step_response(cn.data(), static_cast<int>(cn.size()), cd.data(),
                                       static_cast<int>(cd.size()), gain, samples, deadline, page);
  return page;
}

Lines lines_of(const step::StepPage& page, const std::string& gain) {
  std::array<landmarks::LineText, step::kMaxStepLines> lines;
  const int count = step::step_page_lines(page, gain, lines);
  Lines out;
  for (int i = 0; i < count; ++i) out.emplace_back(lines[i].view());
  return out;
}

struct StepCase {
  const char* name;
  Texts n, d;
  float gain;
  Lines page;
};

// Each expected figure is the closed form's, or that of the exact roots and residues in 60-digit
// arithmetic (the crossings and turning points found there by bracketing), rounded.
TEST(StepResponse, ClosedFormsToEveryShownDigit) {
  const StepCase cases[] = {
      // 1/(s + 2): y = (1 - e^-2t)/2, rise ln 9 / 2, settling ln 50 / 2.
      {"first order 1/(s + 1) at K = 1",
       {"1"},
       {"1", "1"},
       1,
       {"K      = 1", "Final  =  5.000E-01", "Rise   =  1.099E+00", "PeakT  = -",
        "PeakY  =  5.000E-01", "OS %   =    0.000", "US %   =    0.000", "Settle =  1.956E+00",
        "Tend   =  5.000E+00", "Ymin   = -5.100E-02", "Ymax   =  5.610E-01"}},
      // zeta 0.5, wn 2: peak at pi/sqrt 3 = 1.8138, overshoot e^(-pi/sqrt 3) = 16.303 %.
      {"second order 1/(s(s + 2)) at K = 4",
       {"1"},
       {"0", "2", "1"},
       4,
       {"K      = 4", "Final  =  1.000E+00", "Rise   =  8.188E-01", "PeakT  =  1.814E+00",
        "PeakY  =  1.163E+00", "OS %   =   16.303", "US %   =    0.000", "Settle =  4.038E+00",
        "Tend   =  1.000E+01", "Ymin   = -1.163E-01", "Ymax   =  1.279E+00"}},
      // (8s^2 + 18s + 32)/(s^3 + 6s^2 + 14s + 24): peak 0.60794, overshoot 26.5435 %.
      {"the documented example as a closed loop",
       {"32", "18", "8"},
       {"-8", "-4", "-2", "1"},
       1,
       {"K      = 1", "Final  =  1.333E+00", "Rise   =  2.087E-01", "PeakT  =  6.079E-01",
        "PeakY  =  1.687E+00", "OS %   =   26.543", "US %   =    0.000", "Settle =  3.497E+00",
        "Tend   =  1.000E+01", "Ymin   = -1.687E-01", "Ymax   =  1.856E+00"}},
      // (s + 1)^2 at the breakaway gain: y = 1 - (1 + t) e^-t.
      {"a repeated closed-loop root",
       {"1"},
       {"0", "2", "1"},
       1,
       {"K      = 1", "Final  =  1.000E+00", "Rise   =  3.358E+00", "PeakT  = -",
        "PeakY  =  1.000E+00", "OS %   =    0.000", "US %   =    0.000", "Settle =  5.834E+00",
        "Tend   =  1.000E+01", "Ymin   = -1.020E-01", "Ymax   =  1.122E+00"}},
      // (1 - s)/(s^2 + 2s + 3): down to -0.19505 at 0.43521 first, up to 0.39064 at 2.65665.
      {"a zero in the right half-plane",
       {"1", "-1"},
       {"2", "3", "1"},
       1,
       {"K      = 1", "Final  =  3.333E-01", "Rise   =  6.995E-01", "PeakT  =  2.657E+00",
        "PeakY  =  3.906E-01", "OS %   =   17.191", "US %   =   58.514", "Settle =  3.952E+00",
        "Tend   =  1.000E+01", "Ymin   = -2.536E-01", "Ymax   =  4.492E-01"}},
      // (s + 2)/(2s + 3): y = 2/3 - e^(-1.5t)/6 jumps to 1/2; rise ln 2.5 / 1.5 from 0,
      // settling ln 12.5 / 1.5.
      {"equal degrees jump at t = 0",
       {"2", "1"},
       {"1", "1"},
       1,
       {"K      = 1", "Final  =  6.667E-01", "Rise   =  6.109E-01", "PeakT  = -",
        "PeakY  =  6.667E-01", "OS %   =    0.000", "US %   =    0.000", "Settle =  1.684E+00",
        "Tend   =  5.000E+00", "Ymin   = -6.800E-02", "Ymax   =  7.480E-01"}},
      // (2s + 1)/(s + 2): y = 1/2 + (3/2) e^-2t jumps to 2, its peak at 0+, exactly 300 %
      // over; settling ln 150 / 2.
      {"a jump at t = 0 beyond the final value",
       {"1", "2"},
       {"1", "-1"},
       1,
       {"K      = 1", "Final  =  5.000E-01", "Rise   =  0.000E+00", "PeakT  =  0.000E+00",
        "PeakY  =  2.000E+00", "OS %   =  300.000", "US %   =    0.000", "Settle =  2.505E+00",
        "Tend   =  5.000E+00", "Ymin   = -2.000E-01", "Ymax   =  2.200E+00"}},
      // s/(s^2 + 4s + 2): y = (e^(p1 t) - e^(p2 t))/(p1 - p2), p = -2 +- sqrt 2, at most at
      // ln(p2/p1)/(p1 - p2) = 0.62323.
      {"N(0) = 0: a final value of 0",
       {"0", "1"},
       {"2", "3", "1"},
       1,
       {"K      = 1", "Final  =  0.000E+00", "Rise   = -", "PeakT  =  6.232E-01",
        "PeakY  =  2.033E-01", "OS %   = -", "US %   = -", "Settle = -", "Tend   =  1.000E+01",
        "Ymin   = -2.033E-02", "Ymax   =  2.236E-01"}},
      // 0.3/(s + 0.4) exactly: rise ln 9 / 0.4, settling ln 50 / 0.4.
      {"typed decimals 0.3/(s + 0.1)",
       {"0.3"},
       {"0.1", "1"},
       1,
       {"K      = 1", "Final  =  7.500E-01", "Rise   =  5.493E+00", "PeakT  = -",
        "PeakY  =  7.500E-01", "OS %   =    0.000", "US %   =    0.000", "Settle =  9.780E+00",
        "Tend   =  2.000E+01", "Ymin   = -7.650E-02", "Ymax   =  8.415E-01"}},
      // s^3 + 3s^2 + 2s + 8: roots 0.08316 +- 1.58735j; ten periods, 20 pi / 1.58735 = 39.58,
      // come before 5 / 0.08316 = 60.13.
      {"the typical road at K = 8: unstable",
       {"1"},
       {"0", "2", "3", "1"},
       8,
       {"K      = 8", "Final  = none", "unstable", "Tend   =  5.000E+01", "Ymin   = -5.571E+01",
        "Ymax   =  6.604E+01"}},
      // (s + 3)(s^2 + 2): three periods of sqrt 2 take 13.33.
      {"the typical road at K = 6: on the jw-axis",
       {"1"},
       {"0", "2", "3", "1"},
       6,
       {"K      = 6", "Final  = none", "on the jw-axis", "Tend   =  2.000E+01",
        "Ymin   = -1.905E-01", "Ymax   =  2.095E+00"}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    char gain[32];
    std::snprintf(gain, sizeof gain, "%g", c.gain);
    EXPECT_EQ(lines_of(page_for(c.n, c.d, c.gain), gain), c.page);
  }
}

// "##.###^^^^" of a double far enough from a rounding tie, as printf rounds it.
std::string shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", v);
  return std::string(v < 0 ? "" : " ") + text;
}

// Along the sweep of 1/(s(s + 2)) the closed loop is K/(s^2 + 2s + K): zeta = 1/sqrt K,
// wn = sqrt K; past K = 1 its peak time, peak and overshoot have closed forms.
TEST(StepResponse, SecondOrderAlongASweep) {
  for (const float gain : {1.25f, 2.0f, 3.5f, 6.0f, 10.0f, 25.0f, 100.0f, 1000.0f}) {
    SCOPED_TRACE(gain);
    const double k = gain, zeta = 1 / std::sqrt(k), wn = std::sqrt(k);
    const double wd = wn * std::sqrt(1 - zeta * zeta);
    const double overshoot = std::exp(-zeta * M_PI / std::sqrt(1 - zeta * zeta));
    const step::StepPage page = page_for({"1"}, {"0", "2", "1"}, gain);
    const Lines lines = lines_of(page, "k");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], "PeakT  = " + shown(M_PI / wd));
    EXPECT_EQ(lines[4], "PeakY  = " + shown(1 + overshoot));
    char percent[32];
    std::snprintf(percent, sizeof percent, "OS %%   = %8.3f", 100 * overshoot);
    EXPECT_EQ(lines[5], percent);
  }
}

// 5/(s + 4): the final value 1.25, its band's top 1.275, so Ymax = 1.122 * 1.25 = 1.4025 lies
// exactly halfway between two shown values and rounds away from zero, decided exactly.
TEST(StepResponse, AnAxisHalfwayBetweenTwoShownValues) {
  const Lines lines = lines_of(page_for({"5"}, {"-1", "1"}, 1), "1");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[8], "Tend   =  2.000E+00");
  EXPECT_EQ(lines[9], "Ymin   = -1.275E-01");
  EXPECT_EQ(lines[10], "Ymax   =  1.403E+00");
}

TEST(StepResponse, LoopsWithoutAResponseToShow) {
  // D + K N = 1 at K = -1: the degree drops below that of N.
  EXPECT_EQ(lines_of(page_for({"1", "1"}, {"2", "1"}, -1), "-1"),
            (Lines{"K      = -1", "impulse at t = 0"}));
  // D = -2 N: D + 2 N is zero.
  EXPECT_EQ(lines_of(page_for({"1"}, {"-2"}, 2), "2"), (Lines{"K      = 2", "no closed loop"}));
  const Lines zero = {"K      = 0",          "Final  =  0.000E+00", "y = 0 for all t",
                      "Tend   =  1.000E+00", "Ymin   = -1.000E+00", "Ymax   =  1.000E+00"};
  EXPECT_EQ(lines_of(page_for({"1"}, {"0", "1"}, 0), "0"), zero);
}

TEST(StepResponse, AHiddenRootOfNAndDInTheRightHalfPlane) {
  // (s - 1)/((s - 1)(s + 1)): the loop 1/(s + 2) of the first order, and a hidden root at 1.
  const Lines lines = lines_of(page_for({"-1", "1"}, {"-1", "0", "1"}, 1), "1");
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "not internally stable");
  EXPECT_EQ(lines[2], "Final  =  5.000E-01");
  EXPECT_EQ(lines[3], "Rise   =  1.099E+00");
  // A hidden root in the left half-plane says nothing.
  EXPECT_EQ(lines_of(page_for({"1", "1"}, {"1", "2", "1"}, 1), "1")[1], "Final  =  5.000E-01");
}

TEST(StepResponse, SamplesFollowTheCurveFromItsValueAtZeroPlus) {
  const step::StepPage first = page_for({"1"}, {"1", "1"}, 1, 101);
  ASSERT_EQ(first.sample_count, 101);
  EXPECT_EQ(first.tend_at, 5);
  for (int i = 0; i < 101; ++i) {
    const double t = 5.0 * i / 100;
    EXPECT_NEAR(first.samples[i], (1 - std::exp(-2 * t)) / 2, 1e-12) << t;
  }
  // Where the settling mark is drawn: far within a pixel's width of Tend / 385.
  EXPECT_TRUE(first.has_settle);
  EXPECT_NEAR(first.settle_at, std::log(50.0) / 2, 1e-4);
  // The jump of equal degrees: y(0+) = 1/2.
  const step::StepPage jump = page_for({"2", "1"}, {"1", "1"}, 1, 11);
  EXPECT_EQ(jump.samples[0], 0.5);
  EXPECT_NEAR(jump.samples[10], 2.0 / 3 - std::exp(-1.5 * 5) / 6, 1e-12);
}

TEST(StepResponse, APassedDeadlineSaysNotDecided) {
  const step::StepPage page =
      page_for({"32", "18", "8"}, {"-8", "-4", "-2", "1"}, 1, 100, ExactClock::now());
  const Lines lines = lines_of(page, "1");
  ASSERT_FALSE(lines.empty());
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("not decided"), std::string::npos) << lines[i];
  }
}

}  // namespace
}  // namespace polepath
