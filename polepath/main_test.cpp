// The built program run through a pipe with the answers of examples/polepath-typical.txt.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `command` through the shell; returns its standard output and sets its exit status.
std::string run(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

TEST(PolepathProgram, TypicalAnswersGiveTheExpectedTranscript) {
  const std::string bin = env("TOOLKIT_BIN");
  const std::string source = env("TOOLKIT_SOURCE");
  ASSERT_FALSE(bin.empty() || source.empty()) << "TOOLKIT_BIN and TOOLKIT_SOURCE must be set";

  int status = -1;
  const std::vector<std::string> actual = lines_of(
      run("'" + bin + "/polepath' < '" + source + "/examples/polepath-typical.txt'", status));
  const std::vector<std::string> expected =
      lines_of(read_file(source + "/polepath/testdata/typical-dialogue.txt"));

  EXPECT_EQ(status, 0);
  ASSERT_FALSE(expected.empty());
  // The dialogue line for line up to the title; after it the plot (the viewer's own output)
  // and the declined redraw question end the run.
  ASSERT_GT(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(actual.back(), "Redrawing ? Type Y if yes ? n");
}

TEST(PolepathProgram, EndOfInputOrAnArgumentEndsWithAStatus) {
  const std::string bin = env("TOOLKIT_BIN");
  ASSERT_FALSE(bin.empty());
  int status = -1;
  run("printf '0\\n0\\n' | '" + bin + "/polepath' 2>/dev/null", status);
  EXPECT_EQ(status, 1);
  run("'" + bin + "/polepath' extra </dev/null 2>/dev/null", status);
  EXPECT_EQ(status, 2);
}

}  // namespace
