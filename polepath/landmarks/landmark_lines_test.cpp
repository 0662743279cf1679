/*
 * Pins the exact text that the landmark and damping pages print, by building already rounded
 * values by hand and comparing each formatted line character for character. The tests go from the
 * parts to the whole: first a value and an angle alone, then one line of each form, then whole
 * pages with the number of lines they return. No root locus is computed here, so a failure points
 * at the formatting or at the choice of lines, not at the mathematics. Spaces count in every
 * expected string, since the columns depend on them.
 */
#include "polepath/landmarks/landmark_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace polepath::landmarks {
namespace {

// The magnitude is digits * 10^(exponent - 3), so value(true, 4226, -1) is -4226 * 10^-4 =
// -0.4226. Nothing checks that digits lies in 1000 to 9999.
ShownValue value(bool negative, int digits, int exponent) {
  return {negative, digits, exponent};
}

TEST(LandmarkLines, ValuesAsTheExponentMaskShowsThem) {
  const struct {
    ShownValue v;
    const char* text;
  } cases[] = {
      {value(false, 1235, 2), " 1.235E+02"},
      {value(true, 4226, -1), "-4.226E-01"},
      {{}, " 0.000E+00"},
      {value(false, 1000, 0), " 1.000E+00"},
      {value(true, 9999, -9), "-9.999E-09"},
      {value(false, 1000, 300), " 1.000E+300"},
      {value(true, 1234, -1234), "-1.234E-1234"},
  };
  // The view points into the temporary LineText, which lives until the comparison is done; kept in
  // a variable, it would dangle.
  for (const auto& c : cases) EXPECT_EQ(value_text(c.v).view(), c.text);
}

TEST(LandmarkLines, AnglesAsTheFixedMaskShowsThem) {
  const struct {
    ShownAngle a;
    const char* text;
  } cases[] = {
      {{false, 60000}, "  60.000"}, {{true, 135000}, "-135.000"}, {{false, 180000}, " 180.000"},
      {{true, 0}, "  -0.000"},      {{false, 0}, "   0.000"},     {{false, 359999}, " 359.999"},
      {{false, 51429}, "  51.429"}, {{true, 5}, "  -0.005"},
  };
  for (const auto& c : cases) EXPECT_EQ(angle_text(c.a).view(), c.text);
}

TEST(LandmarkLines, EachKindInItsGrammar) {
  const ShownValue minus_one = value(true, 1000, 0);
  const ShownValue six = value(false, 6000, 0);
  const ShownValue zero{};
  // Fields left unset stay zero and still print where the kind uses them, as Y does here.
  Landmark pole{LandmarkKind::kPole};
  pole.x = minus_one;
  Landmark centroid{LandmarkKind::kCentroid};
  centroid.x = minus_one;
  centroid.count = 3;
  Landmark asymptote{LandmarkKind::kAsymptote};
  asymptote.angle = {false, 60000};
  Landmark breakaway{LandmarkKind::kBreakaway};
  breakaway.x = value(true, 4226, -1);
  breakaway.k = value(false, 3849, -1);
  Landmark crossing{LandmarkKind::kCrossing};
  crossing.y = value(false, 1414, 0);
  crossing.k = six;
  Landmark departure{LandmarkKind::kDeparture};
  departure.x = minus_one;
  departure.y = value(false, 1000, 0);
  departure.angle = {true, 135000};
  Landmark stable{LandmarkKind::kStable};
  stable.low = zero;
  stable.high = six;
  Landmark open{LandmarkKind::kStable};
  // An infinite end prints as -inf or +inf in place of the zero still held in low or high.
  open.low_infinite = true;
  open.high_infinite = true;
  Landmark none{LandmarkKind::kStable, LineForm::kNone};
  Landmark along{LandmarkKind::kCrossing, LineForm::kAlongAxis};
  along.low_infinite = true;
  along.high = minus_one;
  Landmark along_up{LandmarkKind::kCrossing, LineForm::kAlongAxis};
  along_up.low = minus_one;
  along_up.high_infinite = true;
  Landmark undecided{LandmarkKind::kBreakaway, LineForm::kNotDecided};
  Landmark arrival{LandmarkKind::kArrival};
  arrival.angle = {false, 180000};
  const struct {
    Landmark l;
    const char* text;
  } cases[] = {
      {pole, " Pole      X = -1.000E+00  Y =  0.000E+00"},
      {centroid, " Centroid  X = -1.000E+00  Q = 3"},
      {asymptote, " Asymptote A =   60.000"},
      {breakaway, " Breakaway X = -4.226E-01  Y =  0.000E+00  K =  3.849E-01"},
      {crossing, " Crossing  X =  0.000E+00  Y =  1.414E+00  K =  6.000E+00"},
      {departure, " Departure X = -1.000E+00  Y =  1.000E+00  A = -135.000"},
      {arrival, " Arrival   X =  0.000E+00  Y =  0.000E+00  A =  180.000"},
      {stable, " Stable    K from  0.000E+00 to  6.000E+00"},
      {open, " Stable    K from -inf to +inf"},
      {none, " Stable    none"},
      {along, " Crossing  along the axis  K from -inf to -1.000E+00"},
      {along_up, " Crossing  along the axis  K from -1.000E+00 to +inf"},
      {undecided, " Breakaway not decided"},
  };
  for (const auto& c : cases) EXPECT_EQ(landmark_line(c.l).view(), c.text);
}

TEST(LandmarkLines, DampingPages) {
  DampingPage page;
  std::array<LineText, kMaxDampingLines> lines;
  ASSERT_EQ(damping_page_lines(page, lines), 1);
  EXPECT_EQ(lines[0].view(), " Damping   none");
  page.ray = RayStatus::kAlongRay;
  ASSERT_EQ(damping_page_lines(page, lines), 1);
  EXPECT_EQ(lines[0].view(), " Damping   along the ray");
  page.ray = RayStatus::kPoints;
  page.count = 2;
  page.points[0] = {true, value(true, 3333, -1), value(false, 5774, -1), value(false, 1037, 0),
                    value(false, 6667, -1)};
  // An undecided point keeps its place among the lines, without values.
  page.points[1].decided = false;
  ASSERT_EQ(damping_page_lines(page, lines), 2);
  EXPECT_EQ(lines[0].view(),
            " Damping   X = -3.333E-01  Y =  5.774E-01  K =  1.037E+00  W =  6.667E-01");
  EXPECT_EQ(lines[1].view(), " Damping   not decided");
  // The status outranks the ray: two points are still set, yet one line comes out. It must also
  // fully replace the longer text left in lines[0].
  page.status = PageStatus::kNumeratorZero;
  ASSERT_EQ(damping_page_lines(page, lines), 1);
  EXPECT_EQ(lines[0].view(), " No locus: N(s) is zero");
}

// The gains line stands under the heading of a page with a locus; a page without one has the
// reason in its place, and its lines (Fixed, Stable) after it.
TEST(LandmarkLines, TheFirstLineSaysTheGainsOrWhyThereIsNoLocus) {
  LandmarkPage page;
  page.count = 1;
  page.lines[0].kind = LandmarkKind::kStable;
  page.lines[0].low_infinite = page.lines[0].high_infinite = true;
  std::array<LineText, kMaxPageLines> lines;
  const struct {
    PageStatus status;
    const char* first;
  } cases[] = {
      {PageStatus::kLandmarks, " K of both signs; asymptotes and angles for K > 0"},
      {PageStatus::kConstantGain, " No locus: G(s) is a constant"},
      {PageStatus::kDenominatorZero, " No locus: D(s) is zero"},
      {PageStatus::kNumeratorZero, " No locus: N(s) is zero"},
  };
  for (const auto& c : cases) {
    page.status = c.status;
    // One first line plus page.count = 1 landmark, whatever the status.
    ASSERT_EQ(landmark_page_lines(page, lines), 2);
    EXPECT_EQ(lines[0].view(), c.first);
    EXPECT_EQ(lines[1].view(), " Stable    K from -inf to +inf");
  }
}

TEST(LandmarkLines, TheLongestLineFits) {
  // 11 characters of heading, four fields of 4 + 13 and three gaps of 2 make 85.
  DampingPoint p{true, value(true, 9999, -99999), value(true, 9999, -99999),
                 value(true, 9999, -99999), value(true, 9999, -99999)};
  const std::string text(damping_line(p).view());
  EXPECT_EQ(text.size(), 85u);
  // LineWriter drops overflow silently, so the intact end shows that nothing was cut.
  EXPECT_EQ(text.substr(text.size() - 17), "W = -9.999E-99999");
}

}  // namespace
}  // namespace polepath::landmarks
