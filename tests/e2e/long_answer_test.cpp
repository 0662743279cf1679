// Answer lines longer than a typed line's 255 characters, from a pipe or a file: a number line
// counts whole (its exact value is that of all its digits), a text line keeps 255 characters,
// and nothing of either becomes the next answer. And the data files that spreadsheets write.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/scratch_folder.h"
#include "tests/e2e/pipe_run.h"

namespace e2e {
namespace {

using testing_support::ScratchFolder;

class LongAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = env("TOOLKIT_BIN");
    ASSERT_FALSE(bin_.empty()) << "TOOLKIT_BIN must be set";
  }

  // The program's transcript for the answer script `input`, run in the scratch folder.
  std::string transcript(const std::string& program, const std::string& input, int& status) {
    std::ofstream(folder_.file("answers"), std::ios::binary) << input;
    return run("cd " + quoted(folder_.path()) + " && " + quoted(bin_ + "/" + program) +
                   " < answers 2>/dev/null",
               status);
  }

  std::string bin_;
  ScratchFolder folder_;
};

const std::string kTiny = "0." + std::string(299, '0') + "1";  // 1E-300, 301 characters

// s^2 + a s + 1 with a = 1E-300 typed in full: both roots lie just left of the jw-axis (the
// float of a is 0, which alone would put them on it); with -1E-300 just right of it.
TEST_F(LongAnswers, ANumberLineCountsWhole) {
  for (const auto& [a, report] :
       {std::pair{kTiny, "**  2  roots in LHP"}, std::pair{"-" + kTiny, "**  2  roots in RHP"}}) {
    int status = -1;
    const std::string out = transcript("stabcheck", "2\n1\n" + a + "\n1\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(report), std::string::npos) << out;
    EXPECT_EQ(out.find("jw-axis"), std::string::npos) << out;
    // The whole line is echoed, and the answer after it is the next line's.
    EXPECT_NE(out.find("C 1  : ? " + a + "\n  C 0  : ? 1\n"), std::string::npos) << out;
  }
}

// In polepath too: a coefficient of 301 characters and a gain of 302 give exactly the typical
// road's roots.
TEST_F(LongAnswers, PolepathTakesLongNumbersWhole) {
  int status = -1;
  const std::string typed = transcript("polepath", "0\n3\n1\n0\n2\n3\n1\n1\nn\n", status);
  const std::string two = "2." + std::string(299, '0');
  const std::string one = std::string(300, '0') + "1." + "0";
  const std::string whole =
      transcript("polepath", "0\n3\n1\n0\n" + two + "\n3\n1\n" + one + "\nn\n", status);
  const auto roots = [](const std::string& t) {
    const std::size_t at = t.find("K= ? ");
    const std::size_t line = t.find('\n', at);
    return t.substr(line, t.find("Find more") - line);
  };
  EXPECT_NE(roots(typed).find("-2.324718"), std::string::npos) << typed;
  EXPECT_EQ(roots(whole), roots(typed)) << whole;
}

// A text line keeps its first 255 characters; the line after it answers the next question.
TEST_F(LongAnswers, ATextLineKeeps255Characters) {
  std::string data;
  for (int i = 1; i <= 100; ++i) data += std::to_string(i) + "," + std::to_string(2 * i) + "\n";
  std::ofstream(folder_.file("pts"), std::ios::binary) << data;
  const std::string title = std::string(255, 't') + std::string(45, 'z');
  int status = -1;
  const std::string out = transcript("scatterview", "pts\n" + title + "\nR\n\x1bn\n", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("Title of Plot   : ? " + std::string(255, 't') + "\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find('z'), std::string::npos) << out;
  EXPECT_NE(out.find("Enter P or R ? R\n"), std::string::npos) << out;
}

// A number line too long to be held whole (a megabyte) is refused, not cut; the next line is
// the answer.
TEST_F(LongAnswers, ANumberLineTooLongToHoldIsRefused) {
  int status = -1;
  const std::string out =
      transcript("stabcheck", std::string(std::size_t{1} << 21, '1') + "\n1\n2\n3\n", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\nRedo from start\n* Order of Polynomial : ? 1\n"), std::string::npos);
}

// A data file as "CSV UTF-8" from a spreadsheet starts with a byte-order mark; its first item
// here is 301 characters long. Both read as typed numbers: 5 and 7.
TEST_F(LongAnswers, ScatterviewReadsAByteOrderMarkAndALongItem) {
  std::string data = "\xEF\xBB\xBF" + std::string(300, '0') + "5,7\r\n";
  for (int i = 2; i <= 100; ++i) data += std::to_string(i) + "," + std::to_string(2 * i) + "\r\n";
  std::ofstream(folder_.file("sheet.csv"), std::ios::binary) << data;
  int status = -1;
  const std::string out = transcript("scatterview", "sheet.csv\nSheet\nR\na\x1b[C\x1bn\n", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("X = \n 5.000E+00\nY = \n 7.000E+00\n"), std::string::npos) << out;
  EXPECT_NE(out.find("X = \n 2.000E+00\nY = \n 4.000E+00\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace e2e
