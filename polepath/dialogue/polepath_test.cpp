/*
 * Runs the dialogue on scripted answers and checks the transcript, the PolepathState left behind,
 * the tones and the exit status. Tests either call one or two routines on a state of their own or
 * run the whole program, through polepath_main or through polepath_dialogue where the tables must
 * be inspected afterwards. Answers are consumed in the order of the prompts, so a prompt added or
 * dropped shifts the meaning of the answers after it. Several tests share kTypical, running it
 * whole, cutting it short or changing its last answer, so an edit there reaches all of them.
 */
#include "polepath/dialogue/polepath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "polepath/dialogue/gain_sweep.h"
#include "polepath/lanes/sweep_searches.h"
#include "testing/polepath_dialogue.h"
#include "testing/polepath_states.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::Console;
using console::testing::ScriptedConsole;
using testing::with_transfer_function;

const PolySolver& solver() {
  // Built on the first call for the largest order and then shared, so one solver serves
  // polynomials of different degrees.
  static const PolySolver solver{kMaxOrder};
  return solver;
}

// The answers of the typical road: G(s) = 1/(s(s + 1)(s + 2)), the gain 1, the sweep 0 to 10,
// then ESC in the plot and no redraw.
const std::vector<std::string> kTypical = {"0",
                                           "3",
                                           "1",
                                           "0",
                                           "2",
                                           "3",
                                           "1",
                                           "1",
                                           "n",
                                           "0",
                                           "10",
                                           "Locus",
                                           "\x1b"
                                           "n"};

std::string script(const std::vector<std::string>& lines) {
  std::string text;
  // Every answer gets its own newline, so an empty string in a script stands for Enter pressed on
  // an empty line.
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The lines of `text` from the first that starts with `from` up to the first after it that
// starts with `to`, both included.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t begin = text.find(from);
  // A marker that is not found comes back as a readable text, so the comparison fails with the
  // missing marker's name instead of substr throwing on npos.
  if (begin == std::string::npos) return "<no " + from + ">";
  // The search starts behind the opening marker, so a closing marker that also occurs inside
  // `from` cannot match there.
  const size_t last = text.find(to, begin + from.size());
  if (last == std::string::npos) return "<no " + to + ">";
  // The cut runs to the newline of the line holding `to`, so the rest of that line, such as the
  // echoed answer, is compared too.
  return text.substr(begin, text.find('\n', last) + 1 - begin);
}

TEST(Polepath, TypicalRoadFromBannerToTitle) {
  ScriptedConsole sc(script(kTypical));
  PolepathState state;
  // The run stops once the title is given, so the transcript can be compared whole and the last
  // answer, meant for the plot, plays no part.
  const int status = sc.run(testing::polepath_dialogue(state, testing::DialogueEnd::kAtTheTitle));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(sc.transcript(),
            "\n"
            "       Root-Locus \n"
            "      ============\n"
            "\n"
            "    C(s) = 1 + K*G(s) \n"
            "\n"
            "      :G(s)=N(s)/D(s) \n"
            "\n"
            "   \n"
            "* Order of N(s): ? 0\n"
            "\n"
            "* Order of D(s): ? 3\n"
            "\n"
            "* Coef. of N(s) from Const. *\n"
            "   \n"
            "   CN( 0 ):? 1\n"
            "   \n"
            "* Coef. of D(s) from Const. *\n"
            "\n"
            "   CD( 0 ):? 0\n"
            "   CD( 1 ):? 2\n"
            "   CD( 2 ):? 3\n"
            "   CD( 3 ):? 1\n"
            "\n"
            "\n"
            " Location of Roots if K= ? 1\n"
            "\n"
            "-.337641      -.5622795 \n"
            "-.337641       .5622795 \n"
            "-2.324718      0 \n"
            "\n"
            " Find more Roots ? Type Y if yes : ? n\n"
            "\n"
            "\n"
            "  Initial K : ? 0\n"
            "\n"
            "  Final   K : ? 10\n"
            "\n"
            "\n"
            "\n"
            "** Compute 300 roots **\n"
            "\n"
            "\n"
            " Title         : ? Locus\n");
  EXPECT_EQ(state.n, 3);
  // A cubic gives three roots at each of 100 gains, and each root is a point of its own.
  EXPECT_EQ(state.point_count, 300);
  EXPECT_EQ(state.PlotTitle, "Locus");
  // One tone sounds before the title prompt and one after it; nothing earlier on this road may
  // sound.
  const std::vector<platform::RecordingSpeaker::Tone> tones = {{350, 7}, {350, 7}};
  EXPECT_EQ(sc.speaker().tones, tones);
}

TEST(Polepath, HigherOrderOfNSetsTheDegree) {
  // The answers give N(s) = 1 + s^2 and D(s) = 3 + s, so the degree is the larger order, 2. Entry
  // 0 of the tables stays unused, which puts the constant term in entry 1. CD's entry 3 must
  // remain 0, because CharPoly is formed up to entry n + 1 = 3 from both tables.
  ScriptedConsole sc(script({"2", "1", "1", "0", "1", "3", "1"}));
  PolepathState state;
  sc.run([&](Console& c) { read_transfer_function(state, c); });
  EXPECT_EQ(state.n, 2);
  EXPECT_EQ(state.CN, (CoefficientTable{0, 1, 0, 1}));
  EXPECT_EQ(state.CD, (CoefficientTable{0, 3, 1}));
}

TEST(Polepath, OrdersOutsideTheTablesAreAskedAgain) {
  // The first five answers are refused for N(s) and the sixth, 0, is taken. The next 0 is a valid
  // order by itself but is refused for D(s), since no s would be left, and 1E1 is taken as the
  // whole number 10. A D(s) of order 10 needs eleven coefficients, so the input runs out before
  // they are read; the status of this run is therefore not checked.
  ScriptedConsole sc(script({"15", "-1", "2.5", "abc", "1E40", "0", "0", "1E1", "0", "1", "2"}));
  PolepathState state;
  sc.run([&](Console& c) { read_transfer_function(state, c); });
  EXPECT_EQ(between(sc.transcript(), "* Order of N(s)", "* Coef. of N(s)"),
            "* Order of N(s): ? 15\n"
            "Order must be a whole number from 0 to 14\n"
            "* Order of N(s): ? -1\n"
            "Order must be a whole number from 0 to 14\n"
            "* Order of N(s): ? 2.5\n"
            "Order must be a whole number from 0 to 14\n"
            "* Order of N(s): ? abc\n"
            "Redo from start\n"
            "* Order of N(s): ? 1E40\n"
            "Overflow\n"
            "Redo from start\n"
            "* Order of N(s): ? 0\n"
            "\n"
            "* Order of D(s): ? 0\n"
            "N(s) and D(s) cannot both be of order 0\n"
            "* Order of D(s): ? 1E1\n"
            "\n"
            "* Coef. of N(s) from Const. *\n");
  EXPECT_EQ(state.order_n, 0);
  EXPECT_EQ(state.order_d, 10);
}

TEST(Polepath, ZeroHighestCoefficientsAreAskedAgain) {
  // Only the highest power must be nonzero: CN( 0 ) accepts 0, while CN( 1 ) refuses both 0 and an
  // empty line, which counts as zero. -2 shows that a negative value passes.
  ScriptedConsole sc(script({"1", "1", "0", "0", "", "-2", "4", "0", "3"}));
  PolepathState state;
  sc.run([&](Console& c) { read_transfer_function(state, c); });
  EXPECT_EQ(between(sc.transcript(), "   CN( 0 )", "   CD( 1 ):? 3"),
            "   CN( 0 ):? 0\n"
            "   CN( 1 ):? 0\n"
            "The highest-order coefficient must not be zero\n"
            "   CN( 1 ):? \n"
            "The highest-order coefficient must not be zero\n"
            "   CN( 1 ):? -2\n"
            "   \n"
            "* Coef. of D(s) from Const. *\n"
            "\n"
            "   CD( 0 ):? 4\n"
            "   CD( 1 ):? 0\n"
            "The highest-order coefficient must not be zero\n"
            "   CD( 1 ):? 3\n");
  // Entry 2 holds the coefficient of s^1, here the last value typed after the refusals.
  EXPECT_EQ(state.CN[2], -2.0f);
  EXPECT_EQ(state.CD[2], 3.0f);
}

TEST(Polepath, OnlyYOrLowerYListsMoreRoots) {
  struct Case {
    std::string answer;
    int listings;
  };
  // Blanks around the letter are ignored, but the rest must be that one letter: "yes" ends the
  // listing just as "N" does.
  const Case cases[] = {{"y", 2}, {"Y", 2}, {"  y  ", 2}, {"yes", 1}, {"", 1}, {"N", 1}};
  for (const Case& c : cases) {
    // The gain 2 and the "n" are used only when the answer asks for another listing; otherwise
    // they stay unread.
    ScriptedConsole sc(script({"1", c.answer, "2", "n"}));
    PolepathState state = with_transfer_function({1}, {0, 1});  // s + K: the root is -K
    sc.run([&](Console& console) { root_listing(state, solver(), console); });
    int listings = 0;
    // Moving one character past each hit keeps find from returning the same prompt again.
    for (size_t at = 0;
         (at = sc.transcript().find(" Location of Roots if K= ", at)) != std::string::npos; ++at) {
      ++listings;
    }
    EXPECT_EQ(listings, c.listings) << '"' << c.answer << '"';
  }
}

TEST(Polepath, RootsAtInfinityAreNotListed) {
  // N(s) = 1 + s^5 over D(s) = (s + 1)(s + 2): at K = 1 five roots; at K = 0 the three leading
  // coefficients vanish, so only -2 and -1 are listed, computed again after the search failed.
  ScriptedConsole sc(script({"5", "2", "1", "0", "0", "0", "0", "1", "2", "3", "1",  //
                             "1", "y", "0", "n"}));
  PolepathState state;
  sc.run([&](Console& c) {
    read_transfer_function(state, c);
    root_listing(state, solver(), c);
  });
  const std::string second = between(sc.transcript(), " Location of Roots if K= ? 0", " Find");
  EXPECT_EQ(second,
            " Location of Roots if K= ? 0\n"
            "\n"
            "-2             0 \n"
            "-1             0 \n"
            "\n"
            " Find more Roots ? Type Y if yes : ? n\n");
  const std::string first = between(sc.transcript(), " Location of Roots if K= ? 1", " Find");
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 9);  // prompt, 2 blanks, 5 roots, find
  // The failure line is kept for a polynomial without any finite root. Here the recomputed roots
  // replace the failed search, with two roots listed although the degree n stays 5.
  EXPECT_EQ(sc.transcript().find("NO SOLUTION"), std::string::npos);
}

TEST(Polepath, ALargePairIsListed) {
  // s^2 + s + 70000: the search cannot converge near |s| = 264 in float.
  ScriptedConsole sc(script({"70000", "n"}));
  // With D(s) = s^2 + s the gain becomes the constant term, so the roots are -.5 and +-sqrt(70000
  // - .25) = +-264.5746. Floats of that size lie about 3E-05 apart, too coarse for the search to
  // settle, so the pair comes from the recomputation, the negative imaginary part first.
  PolepathState state = with_transfer_function({1}, {0, 1, 1});
  sc.run([&](Console& c) { root_listing(state, solver(), c); });
  EXPECT_EQ(sc.transcript(),
            "\n"
            " Location of Roots if K= ? 70000\n"
            "\n"
            "-.5           -264.5746 \n"
            "-.5            264.5746 \n"
            "\n"
            " Find more Roots ? Type Y if yes : ? n\n");
}

TEST(Polepath, RedrawLeadsBackToTheGainRange) {
  std::vector<std::string> lines = kTypical;
  // ESC and Y belong to one answer: the plot takes the key and the redraw question takes the rest
  // of the line. The answers added below serve the second round, whose final gain 0 lies below its
  // initial gain 1, so a falling range must be accepted as well.
  lines.back() =
      "\x1b"
      "Y";
  for (const char* more : {"1", "0", "Down",
                           "\x1b"
                           "n"})
    lines.push_back(more);
  ScriptedConsole sc(script(lines));
  const int status = sc.run(polepath_main);
  EXPECT_EQ(status, 0);
  const std::string& t = sc.transcript();
  EXPECT_EQ(between(t, "Redrawing ? Type Y if yes ? Y", "  Initial K"),
            "Redrawing ? Type Y if yes ? Y\n\n\n  Initial K : ? 1\n");
  EXPECT_NE(t.find(" Title         : ? Down\n"), std::string::npos);
  // The first and the last occurrence coincide, so the order was asked exactly once: a redraw
  // keeps the transfer function already typed.
  EXPECT_EQ(t.rfind("* Order of N(s)"), t.find("* Order of N(s)"));
  EXPECT_TRUE(t.ends_with("\nRedrawing ? Type Y if yes ? n\n"));
}

TEST(Polepath, EndOfInputAtAnyPromptEndsWithStatusOne) {
  // Cuts the road before each of its answers in turn, the last time leaving the plot without a
  // key. The full list is left out because it ends in an orderly way.
  for (size_t given = 0; given < kTypical.size(); ++given) {
    const std::vector<std::string> lines(kTypical.begin(), kTypical.begin() + given);
    ScriptedConsole sc(script(lines));
    EXPECT_EQ(sc.run(polepath_main), 1) << given << " answers";
    EXPECT_FALSE(sc.note().empty());
  }
}

TEST(Polepath, BadGainsAreAskedAgain) {
  // One script feeds both routines: "x", "1" and "n" go to the listing and the rest to the sweep.
  // 1e39 is a well-formed number beyond the float range, near 3.4E+38, hence the extra Overflow
  // line; "1," is refused as malformed.
  ScriptedConsole sc(script({"x", "1", "n", "1e39", "0", "1,", "10"}));
  PolepathState state = with_transfer_function({1}, {0, 1});
  SweepSearches searches;
  const int status = sc.run([&](Console& c) {
    root_listing(state, solver(), c);
    gain_sweep(state, searches, solver(), c);
  });
  EXPECT_EQ(status, 0);
  const std::string& t = sc.transcript();
  EXPECT_NE(t.find(" Location of Roots if K= ? x\nRedo from start\n"), std::string::npos);
  EXPECT_NE(t.find("  Initial K : ? 1e39\nOverflow\nRedo from start\n"), std::string::npos);
  EXPECT_NE(t.find("  Final   K : ? 1,\nRedo from start\n"), std::string::npos);
  EXPECT_EQ(state.point_count, 100);  // n = 1: 100 gains from 0 to 10
}

// The panel blocks of the transcript, from "* Data ::" on, each split into its value lines.
std::vector<std::vector<std::string>> panel_values(const std::string& t) {
  std::vector<std::vector<std::string>> blocks;
  for (size_t at = t.find("* Data ::\n"); at != std::string::npos;
       at = t.find("* Data ::\n", at + 1)) {
    std::vector<std::string> values;
    size_t line = t.find('\n', at) + 1;
    // Label and value are joined into one string, as in "K =    1.000". A panel with fewer than
    // six pairs ends early where the next panel or the redraw question begins.
    for (int i = 0; i < 6; ++i) {  // label, value, label, value, ...
      const size_t label_end = t.find('\n', line);
      const size_t value_end = t.find('\n', label_end + 1);
      values.push_back(t.substr(line, label_end - line) +
                       t.substr(label_end + 1, value_end - label_end - 1));
      line = value_end + 1;
      if (t.compare(line, 9, "* Data ::") == 0 || t.compare(line, 9, "Redrawing") == 0) break;
    }
    blocks.push_back(values);
  }
  return blocks;
}

// What the design lines of a point must show, from its stored X and Y in long double and
// printed by the C library: "-" where the damping ratio or the overshoot is not defined.
std::vector<std::string> expected_design_lines(float x, float y) {
  const long double lx = x, ly = y;
  // The square of a float is exact in long double, so on the real axis wn equals |x| exactly and
  // the damping ratio of a negative real root is exactly 1.
  const long double wn = std::sqrt(lx * lx + ly * ly);
  char z[32] = "-", w[32], os[32] = "-";
  // At the origin the ratio would be 0/0, so Z and OS keep their "-" while Wn is still printed as
  // zero.
  if (wn != 0) {
    const long double zeta = -lx / wn;
    // For x = 0 the quotient is a negative zero, which would print as -0.000; a plain zero is put
    // in its place.
    std::snprintf(z, sizeof z, "%8.3Lf", zeta == 0 ? 0.0L : zeta);
    // From a ratio of 1 upward there is no overshoot, and the formula below would divide by zero
    // at exactly 1. At 0.514802 that formula gives 100*exp(-1.6173/0.85731) = 15.16. A ratio of 0
    // or less, on the jw-axis or right of it, keeps the "-".
    if (zeta >= 1) std::snprintf(os, sizeof os, "%8.3Lf", 0.0L);
    if (zeta > 0 && zeta < 1)
      std::snprintf(os, sizeof os, "%8.3Lf",
                    100 * std::exp(-zeta * std::acos(-1.0L) / std::sqrt(1 - zeta * zeta)));
  }
  std::snprintf(w, sizeof w, " %.3LE", wn);
  return {std::string("Z = ") + z, std::string("Wn= ") + w, std::string("OS= ") + os};
}

// The typical road with the design lines turned on at point 1 and every point walked: each
// panel shows the damping ratio, the natural frequency and the overshoot of its point.
TEST(Polepath, DesignLinesAlongTheTypicalRoad) {
  std::vector<std::string> lines = kTypical;
  std::string keys = "D";
  // The escape sequence is the right-arrow key, pressed 299 times to go from point 1 to point 300.
  // The D adds its lines to the panel already on show and opens no new one, so 300 panels are
  // expected.
  for (int j = 2; j <= 300; ++j) keys += "\x1b[C";
  lines.back() = keys +
                 "\x1b"
                 "n";
  ScriptedConsole sc(script(lines));
  PolepathState state;
  const int status = sc.run(testing::polepath_dialogue(state, testing::DialogueEnd::kAfterThePlot));
  ASSERT_EQ(status, 0);
  const auto blocks = panel_values(sc.transcript());
  ASSERT_EQ(blocks.size(), 300u);
  int real_left = 0, at_origin = 0;
  for (int j = 1; j <= 300; ++j) {
    // The points count from 1 and the panels from 0, hence j here and j - 1 below.
    const viewer::PlotPoint& p = state.LocusPoints[j];
    const std::vector<std::string>& panel = blocks[j - 1];
    ASSERT_EQ(panel.size(), 6u) << j;
    const std::vector<std::string> design(panel.begin() + 3, panel.end());
    EXPECT_EQ(design, expected_design_lines(p.x, p.y)) << j;
    if (p.y == 0 && p.x < 0) {
      ++real_left;
      EXPECT_EQ(panel[3], "Z =    1.000") << j;
      EXPECT_EQ(panel[5], "OS=    0.000") << j;
    }
    if (p.x == 0 && p.y == 0) {
      ++at_origin;
      EXPECT_EQ(panel[3], "Z = -") << j;
      EXPECT_EQ(panel[5], "OS= -") << j;
    }
  }
  // Makes sure that the special cases inside the loop were really met and did not pass for want of
  // such points.
  EXPECT_GT(real_left, 50);
  EXPECT_EQ(at_origin, 1);  // the zero root at the gain 0

  // The complex pairs of K = 1 and K = 6 against the exact roots of s^3 + 3s^2 + 2s + K:
  // -0.3376410 +- 0.5622795j (damping 0.514802, frequency 0.6558656, overshoot 15.16041 %) and
  // +-1.4142136j (damping 0, frequency 1.4142136). The stored pair of K = 6 lies at
  // X = -1.5E-07, left of the axis: a damping of 1E-07, so the overshoot of 100 %.
  int pairs = 0;
  // The real third root of each gain has y = 0 and is skipped. Both points of a pair show the same
  // design values, because y enters only squared, so two gains give the four points counted at the
  // end.
  for (int j = 1; j <= 300; ++j) {
    const viewer::PlotPoint& p = state.LocusPoints[j];
    if (p.y == 0) continue;
    const std::vector<std::string>& panel = blocks[j - 1];
    if (panel[0] == "K =    1.000") {
      ++pairs;
      EXPECT_EQ(panel[3], "Z =    0.515") << j;
      EXPECT_EQ(panel[4], "Wn=  6.559E-01") << j;
      EXPECT_EQ(panel[5], "OS=   15.160") << j;
    }
    if (panel[0] == "K =    6.000") {
      ++pairs;
      EXPECT_EQ(panel[3], "Z =    0.000") << j;
      EXPECT_EQ(panel[4], "Wn=  1.414E+00") << j;
      EXPECT_EQ(panel[5], "OS=  100.000") << j;
    }
  }
  EXPECT_EQ(pairs, 4);
}

// The exact module's last resort (FLINT out of memory, say) ends the program through the
// console's fatal end: its message, the key it waits for, status 1; other ends pass as they
// were.
TEST(Polepath, AnExactAbortIsAFatalEnd) {
  // The single "k" is the key that the fatal end waits for before the program returns.
  ScriptedConsole sc("k");
  EXPECT_EQ(sc.run([](console::Console& c) {
    polepath::end_fatally_on_exact_abort(c, [] { throw polepath::ExactAborted(); });
  }),
            1);
  EXPECT_EQ(sc.transcript(), "Exact arithmetic failed\nHit any key to return to system\n");
  ScriptedConsole orderly("");
  EXPECT_EQ(orderly.run([](console::Console& c) {
    // An orderly end requested inside the work must keep its status 0: only ExactAborted is turned
    // into the fatal end.
    polepath::end_fatally_on_exact_abort(c, [&] { c.end_program(); });
  }),
            0);
}

}  // namespace
}  // namespace polepath
