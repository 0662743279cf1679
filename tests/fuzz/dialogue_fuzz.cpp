#include "tests/fuzz/dialogue_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/scripted_console.h"

namespace fuzz {

namespace {

void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s\n----\n%.*s\n----\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

bool mentions_non_finite(std::string_view text) {
  return text.find("inf") != std::string_view::npos || text.find("nan") != std::string_view::npos;
}

}  // namespace

bool holds_non_finite_mark(std::string_view text) {
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    std::string_view rest = text.substr(at + 1);
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '-')) rest.remove_prefix(1);
    if (rest.starts_with("inf") || rest.starts_with("nan")) return true;
  }
  return false;
}

void run_dialogue(std::string_view script, void (*program)(console::Console&)) {
  console::testing::ScriptedConsole run{std::string(script)};
  const int status = run.run(program);
  if (status != 0 && status != 1) fail("exit status neither 0 nor 1", run.transcript());
  if (mentions_non_finite(script)) return;
  if (holds_non_finite_mark(run.transcript()))
    fail("non-finite value in the transcript", run.transcript());
  const std::string screen = run.screen().text_dump();
  if (holds_non_finite_mark(screen)) fail("non-finite value on the screen", screen);
}

}  // namespace fuzz
