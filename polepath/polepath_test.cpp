/*
 * Plays scripted answers through the dialogue and compares the transcript, the exit status and the
 * tables left in PolepathState. Some tests run polepath_main from banner to redraw question;
 * others call single routines, either after read_transfer_function has filled the state or on a
 * state set by hand. A script must hold its answers in the exact order of the prompts, with one
 * more for each prompt that is asked again, because a refused answer is used up too.
 */
#include "polepath/polepath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "polepath/gain_sweep.h"
#include "testing/scripted_console.h"

namespace polepath {
namespace {

using console::Console;
using console::testing::ScriptedConsole;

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

// Each entry becomes one input line. The ESC for the plot and the answer to the redraw question
// share an entry, since no Enter follows the ESC.
std::string script(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The lines of `text` from the first that starts with `from` up to the first after it that
// starts with `to`, both included.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t begin = text.find(from);
  if (begin == std::string::npos) return "<no " + from + ">";
  // The search for the end starts behind the opening text, so that `to` cannot match inside it.
  const size_t last = text.find(to, begin + from.size());
  if (last == std::string::npos) return "<no " + to + ">";
  // The + 1 takes in the newline of the closing line.
  return text.substr(begin, text.find('\n', last) + 1 - begin);
}

TEST(Polepath, TypicalRoadFromBannerToTitle) {
  // The routines are called one by one without the plot, so the last entry of kTypical, ESC and n,
  // stays unread.
  ScriptedConsole sc(script(kTypical));
  PolepathState state;
  const int status = sc.run([&](Console& c) {
    read_transfer_function(state, c);
    root_listing(state, c);
    gain_sweep(state, c);
    ask_title(state, c);
  });
  ASSERT_EQ(status, 0);
  // The roots belong to s^3 + 3s^2 + 2s + 1. Their sum is a quick check on the listing: twice
  // -.337641 and -2.324718 make -3, the negated coefficient of s^2.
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
  // 100 gains with three roots each.
  EXPECT_EQ(state.point_count, 300);
  EXPECT_EQ(state.PlotTitle, "Locus");
  const std::vector<platform::RecordingSpeaker::Tone> tones = {{350, 7}, {350, 7}};
  EXPECT_EQ(sc.speaker().tones, tones);
}

TEST(Polepath, HigherOrderOfNSetsTheDegree) {
  // The orders 2 and 1 come first, then three coefficients for N(s) and two for D(s), each list
  // from the constant term up.
  ScriptedConsole sc(script({"2", "1", "1", "0", "1", "3", "1"}));
  PolepathState state;
  sc.run([&](Console& c) { read_transfer_function(state, c); });
  EXPECT_EQ(state.n, 2);
  // Entry 0 is unused, so 1 + s^2 stands in entries 1 to 3; the entries not named are compared
  // with zero.
  EXPECT_EQ(state.CN, (std::array<float, 16>{0, 1, 0, 1}));
  EXPECT_EQ(state.CD, (std::array<float, 16>{0, 3, 1}));
}

TEST(Polepath, OrdersOutsideTheTablesAreAskedAgain) {
  // N(s) uses up six answers, of which only the last is accepted. The first 0 for D(s) is refused
  // because N(s) already has order 0, and 1E1 is then read as 10.
  ScriptedConsole sc(script({"15", "-1", "2.5", "abc", "1E40", "0", "0", "1E1", "0", "1", "2"}));
  PolepathState state;
  // The three answers left cannot fill the eleven coefficients of a D(s) of order 10, so input
  // ends inside this call. The status is therefore not checked; the orders were stored before
  // that.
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
  // Only the highest coefficient is refused when zero: CN( 0 ) takes its 0, while CN( 1 ) refuses
  // both 0 and an empty line before it takes -2.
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
  // Entry 2 holds the coefficient of s, as entry 1 is the constant term.
  EXPECT_EQ(state.CN[2], -2.0f);
  EXPECT_EQ(state.CD[2], 3.0f);
}

TEST(Polepath, OnlyYOrLowerYListsMoreRoots) {
  struct Case {
    std::string answer;
    int listings;
  };
  // Blanks around the letter do not count, but the whole answer must be that one letter: "yes"
  // lists nothing more.
  const Case cases[] = {{"y", 2}, {"Y", 2}, {"  y  ", 2}, {"yes", 1}, {"", 1}, {"N", 1}};
  for (const Case& c : cases) {
    // The last two answers serve the second listing, K = 2 and then no more. When c.answer
    // declines, they stay unread.
    ScriptedConsole sc(script({"1", c.answer, "2", "n"}));
    PolepathState state;
    // Setting the state by hand skips read_transfer_function, so n must be given as well and agree
    // with the larger order in the tables.
    state.n = 1;
    state.CN = {0, 1};
    state.CD = {0, 0, 1};  // s + K: the root is -K
    sc.run([&](Console& console) { root_listing(state, console); });
    int listings = 0;
    // Moving one character past each match keeps find from returning the same prompt again.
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
    root_listing(state, c);
  });
  // n stays 5 for both listings, as it comes from the orders and not from the gain. Only the
  // polynomial D(s) + 0*N(s) = s^2 + 3s + 2 loses its upper terms.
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
  // Roots lost to infinity must not count as a failure while finite ones remain.
  EXPECT_EQ(sc.transcript().find("NO SOLUTION"), std::string::npos);
}

TEST(Polepath, ALargePairIsListed) {
  // s^2 + s + 70000: the search cannot converge near |s| = 264 in float.
  ScriptedConsole sc(script({"70000", "n"}));
  PolepathState state;
  // CD holds s^2 + s with a zero constant term, so the gain itself supplies the 70000.
  state.n = 2;
  state.CN = {0, 1};
  state.CD = {0, 0, 1, 1};
  sc.run([&](Console& c) { root_listing(state, c); });
  // By the quadratic formula the real part is -1/2 and the imaginary part the square root of 70000
  // - 0.25, just over 264.5746. The negative one is listed first.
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
  // The last answer changes from n to Y, so the run goes on and needs the second set of answers
  // added below: a gain range, a title, and ESC with n for the new plot.
  lines.back() =
      "\x1b"
      "Y";
  // The range from 1 to 0 makes the second sweep run downwards.
  for (const char* more : {"1", "0", "Down",
                           "\x1b"
                           "n"})
    lines.push_back(more);
  ScriptedConsole sc(script(lines));
  const int status = sc.run(polepath_main);
  EXPECT_EQ(status, 0);
  const std::string& t = sc.transcript();
  // The gain prompt must follow the Y directly, with no root listing between them.
  EXPECT_EQ(between(t, "Redrawing ? Type Y if yes ? Y", "  Initial K"),
            "Redrawing ? Type Y if yes ? Y\n\n\n  Initial K : ? 1\n");
  EXPECT_NE(t.find(" Title         : ? Down\n"), std::string::npos);
  // The first and the last match are the same place, so the orders were asked once and the redraw
  // kept the transfer function.
  EXPECT_EQ(t.rfind("* Order of N(s)"), t.find("* Order of N(s)"));
  EXPECT_TRUE(t.ends_with("\nRedrawing ? Type Y if yes ? n\n"));
}

TEST(Polepath, EndOfInputAtAnyPromptEndsWithStatusOne) {
  // Each pass cuts the typical answers one entry earlier than a full run needs at that point: with
  // 0 given input ends at the first prompt, with 12 it ends in the plot.
  for (size_t given = 0; given < kTypical.size(); ++given) {
    const std::vector<std::string> lines(kTypical.begin(), kTypical.begin() + given);
    ScriptedConsole sc(script(lines));
    EXPECT_EQ(sc.run(polepath_main), 1) << given << " answers";
    EXPECT_FALSE(sc.note().empty());
  }
}

TEST(Polepath, BadGainsAreAskedAgain) {
  // x, 1e39 and the 1 with a trailing comma are each refused once. 1e39 is a well-formed number
  // but exceeds the largest float, about 3.4e38, and so gets the Overflow line first.
  ScriptedConsole sc(script({"x", "1", "n", "1e39", "0", "1,", "10"}));
  PolepathState state;
  state.n = 1;
  state.CN = {0, 1};
  state.CD = {0, 0, 1};
  const int status = sc.run([&](Console& c) {
    root_listing(state, c);
    gain_sweep(state, c);
  });
  EXPECT_EQ(status, 0);
  const std::string& t = sc.transcript();
  EXPECT_NE(t.find(" Location of Roots if K= ? x\nRedo from start\n"), std::string::npos);
  EXPECT_NE(t.find("  Initial K : ? 1e39\nOverflow\nRedo from start\n"), std::string::npos);
  EXPECT_NE(t.find("  Final   K : ? 1,\nRedo from start\n"), std::string::npos);
  // The refused answers leave no trace in the sweep, which runs over the accepted range alone.
  EXPECT_EQ(state.point_count, 100);  // n = 1: 100 gains from 0 to 10
}

}  // namespace
}  // namespace polepath
