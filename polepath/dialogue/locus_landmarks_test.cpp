#include "polepath/dialogue/locus_landmarks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "polepath/dialogue/polepath.h"
#include "testing/polepath_states.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::testing::ScriptedConsole;
using Kind = viewer::LocusMark::Kind;

std::string script(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The typical road up to its plot, then `keys` in the viewer, ESC and no redraw.
std::string typical_road_with(const std::string& keys) {
  return script(
      {"0", "3", "1", "0", "2", "3", "1", "1", "n", "0", "10", "Locus", keys + "\x1b" + "n"});
}

const char* const kTypicalPage =
    " Landmarks of G(s) = N(s)/D(s)\n"
    "\n"
    " K of both signs; asymptotes and angles for K > 0\n"
    " Pole      X = -2.000E+00  Y =  0.000E+00\n"
    " Pole      X = -1.000E+00  Y =  0.000E+00\n"
    " Pole      X =  0.000E+00  Y =  0.000E+00\n"
    " Centroid  X = -1.000E+00  Q = 3\n"
    " Asymptote A =   60.000\n"
    " Asymptote A =  180.000\n"
    " Asymptote A =  300.000\n"
    " Breakaway X = -1.577E+00  Y =  0.000E+00  K = -3.849E-01\n"
    " Breakaway X = -4.226E-01  Y =  0.000E+00  K =  3.849E-01\n"
    " Crossing  X =  0.000E+00  Y =  0.000E+00  K =  0.000E+00\n"
    " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00\n"
    " Stable    K from  0.000E+00 to  6.000E+00\n"
    " Any key: back to the plot\n";

// The whole program: L shows the typical road's page, Z with 0.5 its point -1/3 + j/sqrt 3 at
// K = 28/27 (after refusing 1), and the program goes on to its redraw question.
TEST(LocusLandmarks, TheTypicalRoadsPagesThroughTheProgram) {
  ScriptedConsole sc(typical_road_with("L Z1\n0.5\n "));
  ASSERT_EQ(sc.run(polepath_main), 0);
  const std::string& t = sc.transcript();
  EXPECT_NE(t.find(kTypicalPage), std::string::npos) << t;
  EXPECT_NE(t.find("Damping ratio ? 1\n"
                   "The damping ratio must be from 0 up to but not including 1\n"
                   "Damping ratio ? 0.5\n"
                   " Points of the locus with the damping ratio .5\n\n"
                   " Damping   X = -3.333E-01  Y =  5.774E-01  K =  1.037E+00  W =  6.667E-01\n"
                   " Any key: back to the plot\n"),
            std::string::npos)
      << t;
  EXPECT_TRUE(t.ends_with("Redrawing ? Type Y if yes ? n\n")) << t;
}

// The input ending on a page goes back to the plot as ESC would, and the viewer then ends the
// program as at its own end of input; so does the end at the damping question.
TEST(LocusLandmarks, TheEndOfInputOnAPageEndsAsInTheViewer) {
  for (const char* keys : {"L", "Z"}) {
    std::string text = typical_road_with("");
    text.resize(text.size() - 3);  // without ESC and the answer
    ScriptedConsole sc(text + keys);
    EXPECT_EQ(sc.run(polepath_main), 1) << keys;
    EXPECT_FALSE(sc.note().empty());
    const std::string& t = sc.transcript();
    EXPECT_NE(t.find(keys[0] == 'L' ? " Any key: back to the plot\n* Data ::" : "Damping ratio ? "),
              std::string::npos)
        << t;
  }
}

// (s + 1)(s + 2)...(s + 8) has more landmarks than a page holds: the first page, a key, the
// second.
TEST(LocusLandmarks, AKeyTurnsToTheSecondPage) {
  ScriptedConsole sc(script({"0", "8", "1", "40320", "109584", "118124", "67284", "22449", "4536",
                             "546", "36", "1", "1", "n", "0", "100", "Eight",
                             "L  \x1b"
                             "n"}));
  ASSERT_EQ(sc.run(polepath_main), 0);
  const std::string& t = sc.transcript();
  const size_t first = t.find(
      " Landmarks of G(s) = N(s)/D(s)   (page 1 of 2)\n\n"
      " K of both signs; asymptotes and angles for K > 0\n"
      " Pole      X = -8.000E+00  Y =  0.000E+00\n");
  const size_t turn = t.find(
      " ESC: back to the plot    any other key: next page\n"
      " Landmarks of G(s) = N(s)/D(s)   (page 2 of 2)\n");
  ASSERT_NE(first, std::string::npos) << t;
  ASSERT_NE(turn, std::string::npos) << t;
  EXPECT_LT(first, turn);
  EXPECT_NE(t.find(" Stable    K from -4.032E+04 to ", turn), std::string::npos) << t;
}

// The typical road's state after a sweep from `initial` to `final`.
PolepathState typical_road_swept(float initial, float final) {
  PolepathState state = testing::with_transfer_function({1}, {0, 2, 3, 1});
  state.sweep_initial = initial;
  state.sweep_final = final;
  state.point_count = 300;
  return state;
}

struct Expected {
  Kind kind;
  double x, y, angle;
};

void expect_marks(LocusLandmarks& landmarks, const std::vector<Expected>& expected) {
  const std::span<const viewer::LocusMark> marks = landmarks.marks();
  ASSERT_EQ(marks.size(), expected.size());
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks[i].kind, expected[i].kind);
    EXPECT_NEAR(marks[i].x, expected[i].x, 1e-14);
    EXPECT_NEAR(marks[i].y, expected[i].y, 1e-14);
    EXPECT_EQ(marks[i].angle, expected[i].angle);
  }
}

// The marks at the landmarks' places to the double, breakaway points and crossings only where
// their gain lies in the swept range (its ends included; up to the last point shown where the
// sweep stopped there), each crossing with its mirror.
TEST(LocusLandmarks, MarksOfTheSweptRange) {
  const double r3 = std::sqrt(3.0);
  const double r2 = std::sqrt(2.0);
  const std::vector<Expected> always{
      {Kind::kPole, -2, 0, 0},        {Kind::kPole, -1, 0, 0},       {Kind::kPole, 0, 0, 0},
      {Kind::kCentroid, -1, 0, 0},    {Kind::kAsymptote, -1, 0, 60}, {Kind::kAsymptote, -1, 0, 180},
      {Kind::kAsymptote, -1, 0, 300},
  };
  const Expected low_break{Kind::kBreakaway, -1 - r3 / 3, 0, 0};
  const Expected high_break{Kind::kBreakaway, -1 + r3 / 3, 0, 0};
  const Expected origin{Kind::kCrossing, 0, 0, 0};
  const Expected up{Kind::kCrossing, 0, r2, 0}, down{Kind::kCrossing, 0, -r2, 0};
  const auto with = [&](std::vector<Expected> more) {
    std::vector<Expected> all = always;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  {
    PolepathState state = typical_road_swept(0, 10);
    LocusLandmarks landmarks(state);
    expect_marks(landmarks, with({high_break, origin, up, down}));
    state.sweep_final = 6;  // K = 6 exactly: the end of the range
    expect_marks(landmarks, with({high_break, origin, up, down}));
    state.sweep_initial = 5;  // a sweep downwards from 5 to -1
    state.sweep_final = -1;
    expect_marks(landmarks, with({low_break, high_break, origin}));
    state.sweep_initial = 0;  // a sweep from 0 to 10 that stopped at the gain 3
    state.sweep_final = 10;
    state.point_count = 301;
    state.LocusPoints[300].k = 3;
    expect_marks(landmarks, with({high_break, origin}));
  }
  {
    // N(s) = s + 1, D(s) = 2s + 2: G(s) is a constant, no locus, no marks; the page says why,
    // then the fixed root and the stable gains.
    PolepathState state = testing::with_transfer_function({1, 1}, {2, 2});
    LocusLandmarks landmarks(state);
    EXPECT_TRUE(landmarks.marks().empty());
    const std::span<const std::string_view> lines = landmarks.landmark_page();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " No locus: G(s) is a constant");
    EXPECT_EQ(lines[1], " Fixed     X = -1.000E+00  Y =  0.000E+00");
  }
}

// The page is worked out once for the run, however often the keys ask; the pages past the
// budget's timed ones get no time, and their lines say so.
TEST(LocusLandmarks, KeptForTheRunAndWithinTheBudget) {
  PolepathState state = typical_road_swept(0, 10);
  LocusLandmarks landmarks(state, {std::chrono::seconds(2), 1});
  const std::span<const std::string_view> first = landmarks.landmark_page();
  ASSERT_EQ(first.size(), 13u);
  EXPECT_EQ(first[11], " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00");
  landmarks.marks();
  const std::span<const std::string_view> again = landmarks.landmark_page();
  EXPECT_EQ(again.data(), first.data());
  EXPECT_EQ(again[11], first[11]);
  const std::span<const std::string_view> damping = landmarks.damping_page(testing::typed("0.5"));
  ASSERT_EQ(damping.size(), 1u);
  EXPECT_EQ(damping[0], " Damping   not decided");
}

}  // namespace
}  // namespace polepath
