// The built programs driven from a script: answers on standard input, the transcript on
// standard output, as in `printf '3\n1\n6\n11\n6\n' | stabcheck > report.txt`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/pipe_run.h"

namespace e2e {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramThroughAPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = env("TOOLKIT_BIN");
    source_ = env("TOOLKIT_SOURCE");
    ASSERT_FALSE(bin_.empty() || source_.empty()) << "TOOLKIT_BIN and TOOLKIT_SOURCE must be set";
  }

  // The program with the answer script examples/<script> on standard input.
  std::string run_example(const std::string& program, const std::string& script, int& status) {
    return run("'" + bin_ + "/" + program + "' < '" + source_ + "/examples/" + script + "'",
               status);
  }
  std::string expected(const std::string& name) {
    return read_file(source_ + "/tests/e2e/testdata/" + name);
  }

  // A file for a run's standard error, of this process alone: two builds' suites may run at once.
  static std::string err_file(const std::string& name) {
    return ::testing::TempDir() + "/" + name + "-" + std::to_string(getpid()) + ".err";
  }

  std::string bin_;
  std::string source_;
};

// (s + 1)(s + 2)(s + 3), and (s^2 + 1)^2 with its four roots on the jw-axis.
TEST_F(ProgramThroughAPipe, StabcheckWritesTheWholeReport) {
  for (const char* script : {"stabcheck-cubic.txt", "stabcheck-repeated-jw-pair.txt"}) {
    int status = -1;
    const std::string output = run_example("stabcheck", script, status);
    EXPECT_EQ(status, 0) << script;
    EXPECT_EQ(output, expected(script));
  }
}

// The dialogue byte for byte up to the title; after it come the plot (the viewer's picture)
// and the declined redraw question, which end the run.
TEST_F(ProgramThroughAPipe, PolepathWritesTheTypicalDialogue) {
  int status = -1;
  const std::string output = run_example("polepath", "polepath-typical.txt", status);
  const std::string dialogue = expected("polepath-typical.txt");
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(dialogue.empty());
  EXPECT_EQ(output.substr(0, dialogue.size()), dialogue);
  EXPECT_TRUE(output.ends_with("\nRedrawing ? Type Y if yes ? n\n")) << output;
}

// The key D read from standard input like the arrows: the design lines follow the panel's
// Y line in the transcript while they are on, and the next panel after d has none.
TEST_F(ProgramThroughAPipe, PolepathWritesTheDesignLines) {
  int status = -1;
  const std::string output =
      run("printf '0\\n3\\n1\\n0\\n2\\n3\\n1\\n1\\nn\\n0\\n10\\nt\\n\\033[CDd\\033n\\n' | '" +
              bin_ + "/polepath'",
          status);
  EXPECT_EQ(status, 0);
  const std::string panel = "* Data ::\nK = \n   0.000\nX = \n-1.000E+00\nY = \n 0.000E+00\n";
  const std::string design = "Z = \n   1.000\nWn= \n 1.000E+00\nOS= \n   0.000\n";
  EXPECT_NE(output.find(panel + panel + design + panel + "Redrawing ? Type Y if yes ? n\n"),
            std::string::npos)
      << output;
}

// The keys L and Z read from standard input like the others: the typical road's landmark page,
// then 1 and -0.1 refused as damping ratios and the page of 0.5, each page's key read as a key,
// and the panel after each.
TEST_F(ProgramThroughAPipe, PolepathWritesTheLandmarkPages) {
  int status = -1;
  const std::string output =
      run("printf '0\\n3\\n1\\n0\\n2\\n3\\n1\\n1\\nn\\n0\\n10\\nt\\n"
          "L Z1\\n-0.1\\n0.5\\n \\033n\\n' | '" +
              bin_ + "/polepath'",
          status);
  EXPECT_EQ(status, 0);
  const std::string pages = expected("polepath-landmark-pages.txt");
  ASSERT_FALSE(pages.empty());
  EXPECT_NE(output.find(pages + "* Data ::\n"), std::string::npos) << output;
  EXPECT_TRUE(output.ends_with("\nRedrawing ? Type Y if yes ? n\n")) << output;
}

// G(s) with repeated jw-axis poles and nearly coincident jw-axis zeros (or the other way
// round; at w = 1 and w = 2, 1E-06 and 1E-12 apart), whose crossing gains are ratios by an
// |N(jw)|^2 that the first balls do not tell from 0: each page is shown whole and decided, and
// the program goes on to its orderly end. Among them s(s^2 + 1.000001)^2/(s^2 + 1)^3 and
// s(s^2 + 0.999999)^2/((s^2 + 1)^3 (s + 1)).
TEST_F(ProgramThroughAPipe, LandmarkPagesOfNearlyCoincidentAxisRoots) {
  const struct {
    const char* n;  // from the constant term up
    const char* d;
  } cases[] = {
      {"0 0.999998000001 0 1.999998 0 1", "1 0 3 0 3 0 1"},
      {"0 0.999998000001 0 1.999998 0 1", "1 1 3 3 3 3 1 1"},
      {"0 1 0 1", "1.000000000002000000000001 0 2.000000000002 0 1"},
      {"0 1 0 1",
       "1.000000000003000000000003000000000001 0 3.000000000006000000000003 0 3.000000000003 0 1"},
      {"0 1 0 2 0 1", "0.999997000002999999 0 2.999994000003 0 2.999997 0 1"},
      {"0 1 0 2 0 1",
       "1.000000000003000000000003000000000001 0 3.000000000006000000000003 0 3.000000000003 0 1"},
      {"0 1 0 2 0 1", "1.000003000003000001 0 3.000006000003 0 3.000003 0 1"},
      {"0 1 1 1 1",
       "1.000000000003000000000003000000000001 0 3.000000000006000000000003 0 3.000000000003 0 1"},
      {"0 1.000000000001 0 1", "1 0 2 0 1"},
      {"0 1.000000000001 0 1", "1 0 3 0 3 0 1"},
      {"0 1.000000000001 0 1", "1 1 2 2 1 1"},
      {"0 1.000000000001 0 1", "1 1 3 3 3 3 1 1"},
      {"0 1.000000000002000000000001 0 2.000000000002 0 1", "1 0 3 0 3 0 1"},
      {"0 1.000000000002000000000001 0 2.000000000002 0 1", "1 1 3 3 3 3 1 1"},
      {"0 1.000002000001 0 2.000002 0 1", "1 0 3 0 3 0 1"},
      {"0 1.000002000001 0 2.000002 0 1", "1 1 3 3 3 3 1 1"},
      {"0 15.999968000016 0 7.999992 0 1", "64 0 48 0 12 0 1"},
      {"0 15.999968000016 0 7.999992 0 1", "64 64 48 48 12 12 1 1"},
      {"0 16 0 8 0 1", "63.999808000191999936 0 47.999904000048 0 11.999988 0 1"},
      {"0 16 0 8 0 1",
       "64.000000000192000000000192000000000064 0 48.000000000096000000000048 0 12.000000000012 0 "
       "1"},
      {"0 16 0 8 0 1", "64.000192000192000064 0 48.000096000048 0 12.000012 0 1"},
      {"0 16.000000000032000000000016 0 8.000000000008 0 1", "64 0 48 0 12 0 1"},
      {"0 16.000000000032000000000016 0 8.000000000008 0 1", "64 64 48 48 12 12 1 1"},
      {"0 16.000032000016 0 8.000008 0 1", "64 0 48 0 12 0 1"},
      {"0 16.000032000016 0 8.000008 0 1", "64 64 48 48 12 12 1 1"},
      {"0 4 0 1", "16.000000000032000000000016 0 8.000000000008 0 1"},
      {"0 4 0 1",
       "64.000000000192000000000192000000000064 0 48.000000000096000000000048 0 12.000000000012 0 "
       "1"},
      {"0 4 4 1 1",
       "64.000000000192000000000192000000000064 0 48.000000000096000000000048 0 12.000000000012 0 "
       "1"},
      {"0 4.000000000004 0 1", "16 0 8 0 1"},
      {"0 4.000000000004 0 1", "16 16 8 8 1 1"},
      {"0 4.000000000004 0 1", "64 0 48 0 12 0 1"},
      {"0 4.000000000004 0 1", "64 64 48 48 12 12 1 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.n) + " / " + c.d);
    std::istringstream n(c.n), d(c.d);
    std::vector<std::string> cn, cd;
    for (std::string x; n >> x;) cn.push_back(x);
    for (std::string x; d >> x;) cd.push_back(x);
    std::string answers = std::to_string(cn.size() - 1) + "\\n" + std::to_string(cd.size() - 1);
    for (const auto& x : cn) answers += "\\n" + x;
    for (const auto& x : cd) answers += "\\n" + x;
    // The listing at K = 1, a sweep from 0 to 10, L and a key for each of its pages.
    answers += "\\n1\\nn\\n0\\n10\\nt\\nL  \\033n\\n";
    int status = -1;
    const std::string output = run("printf '" + answers + "' | '" + bin_ + "/polepath'", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find(" Landmarks of G(s) = N(s)/D(s)"), std::string::npos) << output;
    EXPECT_NE(output.find("\n Stable    "), std::string::npos) << output;
    EXPECT_NE(output.find(" Any key: back to the plot\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("not decided"), std::string::npos) << output;
    EXPECT_TRUE(output.ends_with("\nRedrawing ? Type Y if yes ? n\n")) << output;
  }
}

// The key T read from standard input like the others: 1/(s(s + 2)) swept from K = 4 to 4, so
// that the point's gain is 4 exactly; its step response (zeta 0.5, wn 2) as the page's lines,
// the page's key read as a key, and the panel after it.
TEST_F(ProgramThroughAPipe, PolepathWritesTheStepResponsePage) {
  int status = -1;
  const std::string output = run(
      "printf '0\\n2\\n1\\n0\\n2\\n1\\n1\\nn\\n4\\n4\\nt\\nT \\033n\\n' | '" + bin_ + "/polepath'",
      status);
  EXPECT_EQ(status, 0);
  const std::string page =
      "Step response\nK      = 4\nFinal  =  1.000E+00\nRise   =  8.188E-01\n"
      "PeakT  =  1.814E+00\nPeakY  =  1.163E+00\nOS %   =   16.303\nUS %   =    0.000\n"
      "Settle =  4.038E+00\nTend   =  1.000E+01\nYmin   = -1.163E-01\n"
      "Ymax   =  1.279E+00\nS: save  any key: back\n* Data ::\n";
  EXPECT_NE(output.find(page), std::string::npos) << output;
  EXPECT_TRUE(output.ends_with("\nRedrawing ? Type Y if yes ? n\n")) << output;
}

TEST_F(ProgramThroughAPipe, TheEndOfInputAtAPromptEndsWithStatusOneAndANote) {
  int status = -1;
  const std::string err =
      run("printf '0\\n0\\n' | '" + bin_ + "/polepath' 2>&1 >/dev/null", status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "polepath: the input ended at a prompt\n");
}

// A fatal end shows its message in the transcript as on the screen, and names it in one line
// on standard error, which a script reads even when the transcript goes to a file.
TEST_F(ProgramThroughAPipe, AFatalEndAlsoWritesOneLineToStandardError) {
  int status = -1;
  const std::string out = run("printf '" + source_ + "/no-such.dat\\nk\\n' | '" + bin_ +
                                  "/scatterview' 2>" + err_file("fatal"),
                              status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(out.ends_with("\nFile not found\nHit any key to return to system\n")) << out;
  EXPECT_EQ(read_file(err_file("fatal")), "scatterview: File not found\n");
}

// --help and --version answer on standard output with status 0; any other argument gets the
// usage line on standard error and status 2. None of them starts the dialogue.
TEST_F(ProgramThroughAPipe, HelpVersionAndOtherArguments) {
  for (const std::string program : {"polepath", "scatterview", "stabcheck"}) {
    SCOPED_TRACE(program);
    const std::string exe = "'" + bin_ + "/" + program + "'";
    const std::string err = err_file("arguments");
    int status = -1;
    const std::string help = run(exe + " --help </dev/null 2>" + err, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(help.starts_with("usage: " + program + " [--help | --version]\n")) << help;
    for (const std::string& topic :
         {std::string("asks its questions as it runs"), std::string("< answers.txt"),
          std::string("Exit status"), "man " + program + " once installed",
          "man -l man/" + program + ".1"}) {
      EXPECT_NE(help.find(topic), std::string::npos) << topic;
    }
    // The page it names from the source tree is there.
    EXPECT_NE(read_file(source_ + "/man/" + program + ".1").find(".TH"), std::string::npos);
    EXPECT_EQ(read_file(err), "");

    const std::string version = run(exe + " --version </dev/null 2>" + err, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::regex_match(version, std::regex(program + " [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version;
    EXPECT_EQ(read_file(err), "");

    for (const char* argument : {"extra", "-h", "--help --version"}) {
      SCOPED_TRACE(argument);
      const std::string out = run(exe + " " + argument + " </dev/null 2>" + err, status);
      EXPECT_EQ(status, 2);
      EXPECT_EQ(out, "");
      EXPECT_EQ(read_file(err), "usage: " + program + " [--help | --version]\n");
    }
  }
}

}  // namespace
}  // namespace e2e
